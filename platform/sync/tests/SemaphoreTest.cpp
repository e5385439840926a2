#include "platform/sync/LastError.h"
#include "platform/sync/Semaphore.h"
#include "platform/sync/Wait.h"
#include "platform/sync/tests/ScopedHandle.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <thread>
#include <vector>

namespace {

struct CreateCase {
    LONG initial;
    LONG maximum;
    bool valid;
};

void PrintTo(const CreateCase& c, std::ostream* os)
{
    *os << c.initial << " of " << c.maximum;
}

class SemaphoreCreate : public ::testing::TestWithParam<CreateCase> {};

TEST_P(SemaphoreCreate, AcceptsOnlyCountsWithinTheMaximum)
{
    const CreateCase& c = GetParam();
    ScopedHandle semaphore(CreateSemaphoreW(nullptr, c.initial, c.maximum, nullptr));
    if (!c.valid) {
        EXPECT_EQ(semaphore, nullptr);
        EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
        return;
    }
    ASSERT_NE(semaphore, nullptr);
    for (LONG i = 0; i < c.initial; ++i)
        EXPECT_EQ(WaitForSingleObject(semaphore.get(), 0), WAIT_OBJECT_0);
    EXPECT_EQ(WaitForSingleObject(semaphore.get(), 0), WAIT_TIMEOUT);
}

INSTANTIATE_TEST_SUITE_P(Semaphores, SemaphoreCreate,
                         ::testing::Values(CreateCase{0, 1, true}, CreateCase{1, 1, true}, CreateCase{5, 10, true},
                                           CreateCase{-1, 1, false}, CreateCase{2, 1, false},
                                           CreateCase{0, 0, false}, CreateCase{0, -3, false}));

TEST(Semaphore, ReleaseReportsThePreviousCountAndKeepsTheMaximum)
{
    ScopedHandle semaphore(CreateSemaphoreW(nullptr, 0, 3, nullptr));
    LONG previous = -1;
    ASSERT_TRUE(ReleaseSemaphore(semaphore.get(), 2, &previous));
    EXPECT_EQ(previous, 0);
    ASSERT_TRUE(ReleaseSemaphore(semaphore.get(), 1, &previous));
    EXPECT_EQ(previous, 2);

    previous = -1;
    EXPECT_FALSE(ReleaseSemaphore(semaphore.get(), 1, &previous));
    EXPECT_EQ(GetLastError(), ERROR_TOO_MANY_POSTS);
    EXPECT_EQ(previous, -1);
    EXPECT_FALSE(ReleaseSemaphore(semaphore.get(), 0, nullptr));
    EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);

    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(WaitForSingleObject(semaphore.get(), 0), WAIT_OBJECT_0);
    EXPECT_EQ(WaitForSingleObject(semaphore.get(), 0), WAIT_TIMEOUT);
}

TEST(Semaphore, MaximumHoldsAtTheEdgeOfTheRange)
{
    ScopedHandle semaphore(CreateSemaphoreW(nullptr, 0, INT32_MAX, nullptr));
    ASSERT_TRUE(ReleaseSemaphore(semaphore.get(), INT32_MAX, nullptr));
    EXPECT_FALSE(ReleaseSemaphore(semaphore.get(), INT32_MAX, nullptr));
    EXPECT_EQ(GetLastError(), ERROR_TOO_MANY_POSTS);
}

TEST(Semaphore, EachCountLetsOneWaiterThrough)
{
    ScopedHandle semaphore(CreateSemaphoreW(nullptr, 0, 10, nullptr));
    ScopedHandle through(CreateSemaphoreW(nullptr, 0, 3, nullptr));
    std::vector<std::thread> waiters;
    for (int i = 0; i < 3; ++i) {
        waiters.emplace_back([&] {
            EXPECT_EQ(WaitForSingleObject(semaphore.get(), INFINITE), WAIT_OBJECT_0);
            ReleaseSemaphore(through.get(), 1, nullptr);
        });
    }
    ASSERT_TRUE(ReleaseSemaphore(semaphore.get(), 2, nullptr));
    EXPECT_EQ(WaitForSingleObject(through.get(), 10000), WAIT_OBJECT_0);
    EXPECT_EQ(WaitForSingleObject(through.get(), 10000), WAIT_OBJECT_0);
    EXPECT_EQ(WaitForSingleObject(through.get(), 200), WAIT_TIMEOUT);
    ASSERT_TRUE(ReleaseSemaphore(semaphore.get(), 1, nullptr));
    EXPECT_EQ(WaitForSingleObject(through.get(), 10000), WAIT_OBJECT_0);
    for (std::thread& waiter : waiters)
        waiter.join();
    EXPECT_EQ(WaitForSingleObject(semaphore.get(), 0), WAIT_TIMEOUT);
}

} // namespace
