#include "platform/sync/CriticalSection.h"

#include <gtest/gtest.h>

#include <thread>

namespace {

BOOL TryFromOtherThread(CRITICAL_SECTION& section)
{
    BOOL entered = FALSE;
    std::thread([&] {
        entered = TryEnterCriticalSection(&section);
        if (entered)
            LeaveCriticalSection(&section);
    }).join();
    return entered;
}

TEST(CriticalSection, OwnerReentersAndOthersGetInAfterTheLastLeave)
{
    CRITICAL_SECTION section;
    InitializeCriticalSection(&section);
    {
        CriticalSectionLock outer(section);
        EXPECT_TRUE(TryEnterCriticalSection(&section));
        {
            CriticalSectionLock inner(section);
            EXPECT_FALSE(TryFromOtherThread(section));
        }
        LeaveCriticalSection(&section);
        EXPECT_FALSE(TryFromOtherThread(section)) << "still held once";
    }
    EXPECT_TRUE(TryFromOtherThread(section));
    DeleteCriticalSection(&section);
}

} // namespace
