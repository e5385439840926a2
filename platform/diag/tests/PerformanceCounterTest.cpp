#include "platform/diag/PerformanceCounter.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>
#include <vector>

namespace {

using namespace std::chrono_literals;

TEST(PerformanceCounter, RunsAtTenMegahertzAndRefusesNullPointers)
{
    LARGE_INTEGER frequency{};
    EXPECT_TRUE(QueryPerformanceFrequency(&frequency));
    EXPECT_EQ(frequency.QuadPart, 10'000'000);
    EXPECT_FALSE(QueryPerformanceFrequency(nullptr));
    EXPECT_FALSE(QueryPerformanceCounter(nullptr));
}

// Readings taken inside a steady-clock bracket around a sleep: the counted
// interval can be neither shorter than the sleep nor longer than the bracket.
// These bounds hold however loaded the machine is, so they check units, not speed.
TEST(PerformanceCounter, IntervalsAgreeWithTheSteadyClock)
{
    constexpr auto kSleep = 20ms;
    const auto outerStart = std::chrono::steady_clock::now();
    LARGE_INTEGER counterStart{};
    QueryPerformanceCounter(&counterStart);
    const ULONGLONG ticksStart = GetTickCount64();
    std::this_thread::sleep_for(kSleep);
    const ULONGLONG ticksEnd = GetTickCount64();
    LARGE_INTEGER counterEnd{};
    QueryPerformanceCounter(&counterEnd);
    const auto outer = std::chrono::steady_clock::now() - outerStart;

    const auto counted = std::chrono::nanoseconds((counterEnd.QuadPart - counterStart.QuadPart) * 100);
    EXPECT_GE(counted, kSleep - 100ns);
    EXPECT_LE(counted, outer + 100ns);

    const auto ticked = std::chrono::milliseconds(ticksEnd - ticksStart);
    EXPECT_GE(ticked, kSleep - 1ms);
    EXPECT_LE(ticked, std::chrono::ceil<std::chrono::milliseconds>(outer) + 1ms);
}

TEST(PerformanceCounter, NeverRunsBackwardsOnAnyThread)
{
    std::vector<std::thread> threads;
    std::vector<int> backwards(4, 0);
    for (std::size_t t = 0; t < backwards.size(); ++t)
        threads.emplace_back([&backwards, t] {
            LARGE_INTEGER last{};
            QueryPerformanceCounter(&last);
            for (int i = 0; i < 100'000; ++i) {
                LARGE_INTEGER now{};
                QueryPerformanceCounter(&now);
                backwards[t] += now.QuadPart < last.QuadPart;
                last = now;
            }
        });
    for (auto& t : threads)
        t.join();
    EXPECT_EQ(backwards, std::vector<int>(4, 0));
}

TEST(TickCount, ShortCountIsTheLowHalfOfTheLongOne)
{
    const ULONGLONG before = GetTickCount64();
    const DWORD shortCount = GetTickCount();
    const ULONGLONG after = GetTickCount64();
    // Modulo 2^32 the short count lies between the two long readings.
    EXPECT_LE(static_cast<DWORD>(shortCount - static_cast<DWORD>(before)), after - before);
}

} // namespace
