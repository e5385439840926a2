#include "platform/sync/Event.h"
#include "platform/sync/LastError.h"
#include "platform/sync/Mutex.h"
#include "platform/sync/Semaphore.h"
#include "platform/sync/Wait.h"
#include "platform/sync/tests/ScopedHandle.h"

#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <chrono>
#include <functional>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

namespace {

std::array<ScopedHandle, 3> AutoResetEvents()
{
    return {ScopedHandle(CreateEventW(nullptr, FALSE, FALSE, nullptr)),
            ScopedHandle(CreateEventW(nullptr, FALSE, FALSE, nullptr)),
            ScopedHandle(CreateEventW(nullptr, FALSE, FALSE, nullptr))};
}

std::array<HANDLE, 3> Raw(const std::array<ScopedHandle, 3>& handles)
{
    return {handles[0].get(), handles[1].get(), handles[2].get()};
}

struct WaitAnyCase {
    std::array<bool, 3> signalled;
    DWORD expected;
};

void PrintTo(const WaitAnyCase& c, std::ostream* os)
{
    *os << "signalled " << c.signalled[0] << c.signalled[1] << c.signalled[2];
}

class WaitAny : public ::testing::TestWithParam<WaitAnyCase> {};

// Only the winner is taken: the other signalled events keep their signal.
TEST_P(WaitAny, LowestSignalledIndexWinsAndOnlyItIsTaken)
{
    const WaitAnyCase& c = GetParam();
    const auto events = AutoResetEvents();
    const auto handles = Raw(events);
    for (std::size_t i = 0; i < 3; ++i) {
        if (c.signalled[i])
            SetEvent(handles[i]);
    }
    EXPECT_EQ(WaitForMultipleObjects(3, handles.data(), FALSE, 0), c.expected);
    for (std::size_t i = 0; i < 3; ++i) {
        const bool stillSignalled = c.signalled[i] && c.expected != WAIT_OBJECT_0 + i;
        EXPECT_EQ(WaitForSingleObject(handles[i], 0), stillSignalled ? WAIT_OBJECT_0 : WAIT_TIMEOUT) << "event " << i;
    }
}

INSTANTIATE_TEST_SUITE_P(Waits, WaitAny,
                         ::testing::Values(WaitAnyCase{{false, false, false}, WAIT_TIMEOUT},
                                           WaitAnyCase{{true, false, false}, WAIT_OBJECT_0},
                                           WaitAnyCase{{false, false, true}, WAIT_OBJECT_0 + 2},
                                           WaitAnyCase{{false, true, true}, WAIT_OBJECT_0 + 1},
                                           WaitAnyCase{{true, true, true}, WAIT_OBJECT_0}));

class WaitAnyWoken : public ::testing::TestWithParam<std::size_t> {};

TEST_P(WaitAnyWoken, ReportsTheObjectThatAnotherThreadSignalled)
{
    const auto events = AutoResetEvents();
    const auto handles = Raw(events);
    std::thread signaller([&] { SetEvent(handles[GetParam()]); });
    EXPECT_EQ(WaitForMultipleObjects(3, handles.data(), FALSE, 10000), WAIT_OBJECT_0 + GetParam());
    signaller.join();
}

INSTANTIATE_TEST_SUITE_P(Waits, WaitAnyWoken, ::testing::Values(0u, 1u, 2u));

TEST(WaitAll, TakesNothingUntilEveryObjectIsSignalled)
{
    ScopedHandle event(CreateEventW(nullptr, FALSE, TRUE, nullptr));
    ScopedHandle semaphore(CreateSemaphoreW(nullptr, 0, 5, nullptr));
    ScopedHandle mutex(CreateMutexW(nullptr, FALSE, nullptr));
    const HANDLE handles[] = {event.get(), mutex.get(), semaphore.get()};

    EXPECT_EQ(WaitForMultipleObjects(3, handles, TRUE, 0), WAIT_TIMEOUT);
    std::thread([&] {
        EXPECT_EQ(WaitForSingleObject(mutex.get(), 0), WAIT_OBJECT_0)
            << "the failed wait for all must not have kept the mutex";
        EXPECT_EQ(WaitForSingleObject(event.get(), 0), WAIT_OBJECT_0)
            << "the failed wait for all must not have consumed the event";
        SetEvent(event.get());
        ReleaseMutex(mutex.get());
    }).join();

    ASSERT_TRUE(ReleaseSemaphore(semaphore.get(), 1, nullptr));
    EXPECT_EQ(WaitForMultipleObjects(3, handles, TRUE, 0), WAIT_OBJECT_0);
    EXPECT_EQ(WaitForSingleObject(event.get(), 0), WAIT_TIMEOUT);
    EXPECT_EQ(WaitForSingleObject(semaphore.get(), 0), WAIT_TIMEOUT);
    EXPECT_TRUE(ReleaseMutex(mutex.get())) << "the wait for all made the caller the mutex's owner";
}

TEST(WaitAll, CompletesWhenTheLastObjectArrives)
{
    const auto events = AutoResetEvents();
    const auto handles = Raw(events);
    std::thread signaller([&] {
        for (HANDLE handle : handles)
            SetEvent(handle);
    });
    EXPECT_EQ(WaitForMultipleObjects(3, handles.data(), TRUE, 10000), WAIT_OBJECT_0);
    signaller.join();
    for (HANDLE handle : handles)
        EXPECT_EQ(WaitForSingleObject(handle, 0), WAIT_TIMEOUT);
}

// Threads that wait for both semaphores compete with threads that wait for
// one of them. The releases match the takes exactly, so every waiter finishes
// and nothing is left over unless a wait for all kept half of what it needed
// or took a count twice.
TEST(WaitAll, KeepsCountsExactUnderContention)
{
    // Four threads share the pairs; four share the singles, half on each semaphore.
    constexpr LONG kPairs = 400;
    constexpr LONG kSingles = 400;
    ScopedHandle first(CreateSemaphoreW(nullptr, 0, 1 << 20, nullptr));
    ScopedHandle second(CreateSemaphoreW(nullptr, 0, 1 << 20, nullptr));
    const HANDLE both[] = {first.get(), second.get()};
    std::atomic<int> failures{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([&] {
            for (LONG i = 0; i < kPairs / 4; ++i) {
                if (WaitForMultipleObjects(2, both, TRUE, 10000) != WAIT_OBJECT_0) {
                    ++failures;
                    return;
                }
            }
        });
        threads.emplace_back([&, t] {
            const HANDLE one = both[t % 2];
            for (LONG i = 0; i < kSingles / 4; ++i) {
                if (WaitForSingleObject(one, 10000) != WAIT_OBJECT_0) {
                    ++failures;
                    return;
                }
            }
        });
    }
    for (LONG i = 0; i < kPairs + 2 * kSingles; ++i)
        ReleaseSemaphore(both[i % 2], 1, nullptr);
    for (std::thread& thread : threads)
        thread.join();
    EXPECT_EQ(failures, 0);
    EXPECT_EQ(WaitForSingleObject(first.get(), 0), WAIT_TIMEOUT);
    EXPECT_EQ(WaitForSingleObject(second.get(), 0), WAIT_TIMEOUT);
}

class WaitTimeOut : public ::testing::TestWithParam<DWORD> {};

TEST_P(WaitTimeOut, UnsignalledObjectsTimeOutNoEarlierThanAsked)
{
    const auto events = AutoResetEvents();
    const auto handles = Raw(events);
    for (const BOOL waitAll : {FALSE, TRUE}) {
        const auto start = std::chrono::steady_clock::now();
        EXPECT_EQ(WaitForMultipleObjects(3, handles.data(), waitAll, GetParam()), WAIT_TIMEOUT);
        EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(GetParam()));
    }
}

INSTANTIATE_TEST_SUITE_P(Waits, WaitTimeOut, ::testing::Values(0u, 1u, 30u, 120u));

struct Refused : KernelObject {};

struct BadWaitCase {
    std::string label;
    std::function<DWORD(HANDLE valid)> wait;
    DWORD error;
};

void PrintTo(const BadWaitCase& c, std::ostream* os)
{
    *os << c.label;
}

class BadWait : public ::testing::TestWithParam<BadWaitCase> {};

TEST_P(BadWait, FailsWithTheReason)
{
    ScopedHandle valid(CreateEventW(nullptr, TRUE, TRUE, nullptr));
    SetLastError(ERROR_SUCCESS);
    EXPECT_EQ(GetParam().wait(valid.get()), WAIT_FAILED);
    EXPECT_EQ(GetLastError(), GetParam().error);
    EXPECT_EQ(WaitForSingleObject(valid.get(), 0), WAIT_OBJECT_0) << "a failed wait changes nothing";
}

INSTANTIATE_TEST_SUITE_P(
    Waits, BadWait,
    ::testing::Values(
        BadWaitCase{"NullHandle", [](HANDLE) { return WaitForSingleObject(nullptr, 0); }, ERROR_INVALID_HANDLE},
        BadWaitCase{"InvalidHandle", [](HANDLE) { return WaitForSingleObject(INVALID_HANDLE_VALUE, 0); },
                    ERROR_INVALID_HANDLE},
        BadWaitCase{"NotWaitable",
                    [](HANDLE) {
                        ScopedHandle other(new Refused);
                        return WaitForSingleObject(other.get(), 0);
                    },
                    ERROR_INVALID_HANDLE},
        BadWaitCase{"OneBadAmongGood",
                    [](HANDLE valid) {
                        const HANDLE handles[] = {valid, nullptr};
                        return WaitForMultipleObjects(2, handles, FALSE, 0);
                    },
                    ERROR_INVALID_HANDLE},
        BadWaitCase{"NoHandles", [](HANDLE valid) { return WaitForMultipleObjects(0, &valid, FALSE, 0); },
                    ERROR_INVALID_PARAMETER},
        BadWaitCase{"TooManyHandles",
                    [](HANDLE valid) {
                        std::vector<HANDLE> handles(MAXIMUM_WAIT_OBJECTS + 1, valid);
                        return WaitForMultipleObjects(MAXIMUM_WAIT_OBJECTS + 1, handles.data(), FALSE, 0);
                    },
                    ERROR_INVALID_PARAMETER},
        BadWaitCase{"SameHandleTwiceInWaitForAll",
                    [](HANDLE valid) {
                        const HANDLE handles[] = {valid, valid};
                        return WaitForMultipleObjects(2, handles, TRUE, 0);
                    },
                    ERROR_INVALID_PARAMETER}),
    [](const ::testing::TestParamInfo<BadWaitCase>& info) { return info.param.label; });

struct WrongKindCase {
    std::string label;
    std::function<BOOL(HANDLE)> call;
    std::size_t ownKind; // index into the handles of the test
};

void PrintTo(const WrongKindCase& c, std::ostream* os)
{
    *os << c.label;
}

class WrongKind : public ::testing::TestWithParam<WrongKindCase> {};

TEST_P(WrongKind, OperationsTakeOnlyHandlesOfTheirOwnKind)
{
    ScopedHandle event(CreateEventW(nullptr, FALSE, FALSE, nullptr));
    ScopedHandle semaphore(CreateSemaphoreW(nullptr, 0, 1, nullptr));
    ScopedHandle mutex(CreateMutexW(nullptr, TRUE, nullptr));
    const HANDLE handles[] = {event.get(), semaphore.get(), mutex.get(), nullptr, INVALID_HANDLE_VALUE};
    for (std::size_t i = 0; i < std::size(handles); ++i) {
        SetLastError(ERROR_SUCCESS);
        const BOOL done = GetParam().call(handles[i]);
        if (i == GetParam().ownKind) {
            EXPECT_TRUE(done);
        } else {
            EXPECT_FALSE(done) << "handle " << i;
            EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE) << "handle " << i;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Waits, WrongKind,
    ::testing::Values(WrongKindCase{"SetEvent", [](HANDLE h) { return SetEvent(h); }, 0},
                      WrongKindCase{"ResetEvent", [](HANDLE h) { return ResetEvent(h); }, 0},
                      WrongKindCase{"ReleaseSemaphore", [](HANDLE h) { return ReleaseSemaphore(h, 1, nullptr); }, 1},
                      WrongKindCase{"ReleaseMutex", [](HANDLE h) { return ReleaseMutex(h); }, 2}),
    [](const ::testing::TestParamInfo<WrongKindCase>& info) { return info.param.label; });

} // namespace
