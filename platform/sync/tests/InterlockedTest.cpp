#include "platform/sync/Interlocked.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <numeric>
#include <ostream>
#include <thread>
#include <vector>

namespace {

constexpr int kThreads = 8;
constexpr int kRounds = 5000;

// Every increment returns a value no other increment returned: together they
// are exactly 1..n, which a non-atomic or wrongly returning increment breaks.
template <typename T, typename Increment>
void ExpectDistinctResults(Increment increment)
{
    volatile T counter = 0;
    std::vector<std::vector<T>> seen(kThreads);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&, t] {
            for (int i = 0; i < kRounds; ++i)
                seen[t].push_back(increment(&counter));
        });
    }
    for (std::thread& thread : threads)
        thread.join();
    std::vector<T> all;
    for (const auto& values : seen)
        all.insert(all.end(), values.begin(), values.end());
    std::sort(all.begin(), all.end());
    std::vector<T> expected(all.size());
    std::iota(expected.begin(), expected.end(), T{1});
    EXPECT_EQ(all, expected);
    EXPECT_EQ(counter, static_cast<T>(kThreads * kRounds));
}

TEST(Interlocked, IncrementsFromManyThreadsReturnDistinctValues)
{
    ExpectDistinctResults<LONG>([](volatile LONG* c) { return InterlockedIncrement(c); });
    ExpectDistinctResults<LONGLONG>([](volatile LONGLONG* c) { return InterlockedIncrement64(c); });
}

TEST(Interlocked, MixedOperationsFromManyThreadsBalance)
{
    volatile LONG up_down = 0;
    volatile LONG sum = 0;
    volatile LONGLONG sum64 = 0;
    volatile LONG viaCompareExchange = 0;
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&] {
            for (int i = 0; i < kRounds; ++i) {
                InterlockedIncrement(&up_down);
                InterlockedExchangeAdd(&sum, 3);
                InterlockedExchangeAdd64(&sum64, LONGLONG{1} << 33);
                InterlockedDecrement(&up_down);
                LONG seen = 0;
                for (LONG found; (found = InterlockedCompareExchange(&viaCompareExchange, seen + 1, seen)) != seen;)
                    seen = found;
            }
        });
    }
    for (std::thread& thread : threads)
        thread.join();
    EXPECT_EQ(up_down, 0);
    EXPECT_EQ(sum, 3 * kThreads * kRounds);
    EXPECT_EQ(sum64, (LONGLONG{1} << 33) * kThreads * kRounds);
    EXPECT_EQ(viaCompareExchange, kThreads * kRounds);
}

struct CompareExchangeCase {
    LONG initial;
    LONG exchange;
    LONG comparand;
    LONG stored;
};

void PrintTo(const CompareExchangeCase& c, std::ostream* os)
{
    *os << c.initial << " cmp " << c.comparand << " xchg " << c.exchange;
}

class CompareExchange : public ::testing::TestWithParam<CompareExchangeCase> {};

TEST_P(CompareExchange, ReturnsTheOldValueAndStoresOnlyOnAMatch)
{
    const CompareExchangeCase& c = GetParam();
    volatile LONG value = c.initial;
    EXPECT_EQ(InterlockedCompareExchange(&value, c.exchange, c.comparand), c.initial);
    EXPECT_EQ(value, c.stored);

    volatile LONGLONG wide = LONGLONG{c.initial} << 32;
    EXPECT_EQ(InterlockedCompareExchange64(&wide, LONGLONG{c.exchange} << 32, LONGLONG{c.comparand} << 32),
              LONGLONG{c.initial} << 32);
    EXPECT_EQ(wide, LONGLONG{c.stored} << 32);
}

INSTANTIATE_TEST_SUITE_P(Interlocked, CompareExchange,
                         ::testing::Values(CompareExchangeCase{5, 9, 5, 9}, CompareExchangeCase{5, 9, 4, 5},
                                           CompareExchangeCase{-1, 0, -1, 0}, CompareExchangeCase{0, 7, 1, 0}));

TEST(Interlocked, ExchangesReturnTheOldValue)
{
    volatile LONG value = 4;
    EXPECT_EQ(InterlockedExchange(&value, 11), 4);
    EXPECT_EQ(value, 11);
    EXPECT_EQ(InterlockedExchangeAdd(&value, -20), 11);
    EXPECT_EQ(value, -9);

    volatile LONGLONG wide = 1;
    EXPECT_EQ(InterlockedExchange64(&wide, LONGLONG{1} << 40), 1);
    EXPECT_EQ(InterlockedDecrement64(&wide), (LONGLONG{1} << 40) - 1);

    int a = 0;
    int b = 0;
    void* volatile pointer = &a;
    EXPECT_EQ(InterlockedCompareExchangePointer(&pointer, &b, nullptr), &a);
    EXPECT_EQ(pointer, &a);
    EXPECT_EQ(InterlockedCompareExchangePointer(&pointer, &b, &a), &a);
    EXPECT_EQ(InterlockedExchangePointer(&pointer, nullptr), &b);
    EXPECT_EQ(pointer, nullptr);
}

TEST(Interlocked, CountersWrapAtTheEndOfTheirRange)
{
    volatile LONG value = INT32_MAX;
    EXPECT_EQ(InterlockedIncrement(&value), INT32_MIN);
    EXPECT_EQ(InterlockedDecrement(&value), INT32_MAX);
    volatile LONGLONG wide = INT64_MIN;
    EXPECT_EQ(InterlockedDecrement64(&wide), INT64_MAX);
}

} // namespace
