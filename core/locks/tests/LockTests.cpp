#include "core/locks/RefCountPtr.h"
#include "core/locks/RefCountPtrLock.h"
#include "core/locks/ScopedCriticalSection.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

namespace {

struct Group {
    explicit Group(int* deaths = nullptr) : deaths(deaths) {}
    ~Group()
    {
        if (deaths != nullptr)
            ++*deaths;
    }
    int* deaths;
    long value = 0;
};

using GroupPtr = RefCountPtr<Group>;

// Whether another thread could take the section right now.
bool FreeForOthers(CRITICAL_SECTION& section)
{
    bool entered = false;
    std::thread([&] {
        entered = TryEnterCriticalSection(&section) != FALSE;
        if (entered)
            LeaveCriticalSection(&section);
    }).join();
    return entered;
}

TEST(RefCountPtr, LastReleaseDeletesObjectOnce)
{
    int deaths = 0;
    {
        GroupPtr a(new Group(&deaths));
        GroupPtr b = a;
        GroupPtr c;
        c = b;
        EXPECT_EQ(a.UseCount(), 3);
        a.Reset();
        b = GroupPtr();
        EXPECT_EQ(deaths, 0);
        EXPECT_EQ(c.UseCount(), 1);
    }
    EXPECT_EQ(deaths, 1);
}

TEST(RefCountPtr, CopiesFromManyThreadsKeepTheCount)
{
    int deaths = 0;
    GroupPtr shared(new Group(&deaths));
    std::vector<std::thread> threads;
    for (int t = 0; t < 8; ++t)
        threads.emplace_back([shared] {
            for (int i = 0; i < 10000; ++i) {
                GroupPtr copy = shared;
                (void)copy;
            }
        });
    for (auto& t : threads)
        t.join();
    EXPECT_EQ(shared.UseCount(), 1);
    EXPECT_EQ(deaths, 0);
}

TEST(RefCountPtrLock, WithoutGetHoldsNothing)
{
    GroupPtr group(new Group);
    {
        RefCountPtrLock<Group> lock(group);
        EXPECT_FALSE(lock.IsHeld());
        EXPECT_TRUE(FreeForOthers(group.GetRep()->Section()));
    }
    EXPECT_TRUE(FreeForOthers(group.GetRep()->Section()));
}

TEST(RefCountPtrLock, SecondGetEntersOnlyOnce)
{
    GroupPtr group(new Group);
    {
        RefCountPtrLock<Group> lock(group);
        EXPECT_EQ(lock.Get(), group.Get());
        EXPECT_EQ(lock.Get(), group.Get());
        EXPECT_FALSE(FreeForOthers(group.GetRep()->Section()));
    }
    // A second enter would have left the section held here.
    EXPECT_TRUE(FreeForOthers(group.GetRep()->Section()));
}

TEST(RefCountPtrLock, SerialisesWritersOnSeveralThreads)
{
    GroupPtr group(new Group);
    std::vector<std::thread> threads;
    for (int t = 0; t < 6; ++t)
        threads.emplace_back([group] {
            for (int i = 0; i < 5000; ++i) {
                RefCountPtrLock<Group> lock(group);
                const long v = lock->value;
                lock->value = v + 1;
            }
        });
    for (auto& t : threads)
        t.join();
    EXPECT_EQ(group->value, 30000);
}

TEST(RefCountPtrLock, KeepsTheObjectAliveWhileHeld)
{
    int deaths = 0;
    GroupPtr group(new Group(&deaths));
    {
        RefCountPtrLock<Group> lock(group);
        lock.Get()->value = 5;
        group.Reset();
        EXPECT_EQ(deaths, 0);
        EXPECT_EQ(lock.Get()->value, 5);
    }
    EXPECT_EQ(deaths, 1);
}

TEST(RefCountPtrLock, EmptyPointerGivesNull)
{
    RefCountPtrLock<Group> lock{GroupPtr()};
    EXPECT_EQ(lock.Get(), nullptr);
    EXPECT_FALSE(lock.IsHeld());
}

TEST(ScopedCriticalSection, LeavesOnScopeEndAndAcceptsNull)
{
    CRITICAL_SECTION section;
    InitializeCriticalSection(&section);
    {
        ScopedCriticalSection guard(&section);
        EXPECT_FALSE(FreeForOthers(section));
    }
    EXPECT_TRUE(FreeForOthers(section));
    {
        ScopedCriticalSection none(nullptr);
    }
    DeleteCriticalSection(&section);
}

} // namespace
