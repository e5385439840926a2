#include "platform/sync/Wait.h"

#include "platform/sync/CurrentThread.h"
#include "platform/sync/LastError.h"
#include "platform/sync/WaitableObject.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <chrono>
#include <poll.h>
#include <span>

namespace {

using Clock = std::chrono::steady_clock;
using Claim = WaitableObject::Claim;

// Objects changed by other processes are looked at again after 1 ms, then
// after doubling intervals up to this one.
constexpr int kLongestUnseenInterval = 50;

DWORD Failed(DWORD error)
{
    SetLastError(error);
    return WAIT_FAILED;
}

// The objects of one wait, kept alive while it lasts even if a handle is closed.
class WaitSet {
public:
    ~WaitSet()
    {
        for (WaitableObject* object : Objects())
            object->Release();
    }

    // ERROR_SUCCESS, or the reason why the handles cannot be waited for.
    DWORD Collect(DWORD count, const HANDLE* handles, bool waitAll)
    {
        if (count == 0 || count > MAXIMUM_WAIT_OBJECTS || handles == nullptr)
            return ERROR_INVALID_PARAMETER;
        for (DWORD i = 0; i < count; ++i) {
            WaitableObject* object = HandleAs<WaitableObject>(handles[i]);
            if (object == nullptr)
                return ERROR_INVALID_HANDLE;
            if (waitAll && Holds(object))
                return ERROR_INVALID_PARAMETER;
            object->AddRef();
            m_objects[m_count++] = object;
        }
        return ERROR_SUCCESS;
    }

    std::span<WaitableObject* const> Objects() const { return {m_objects.data(), m_count}; }

private:
    bool Holds(const WaitableObject* object) const
    {
        const auto objects = Objects();
        return std::find(objects.begin(), objects.end(), object) != objects.end();
    }

    std::array<WaitableObject*, MAXIMUM_WAIT_OBJECTS> m_objects{};
    std::size_t m_count = 0;
};

// While it exists the thread is woken by every change of the objects; created
// and destroyed with the state lock held.
class Registration {
public:
    Registration(std::span<WaitableObject* const> objects, CurrentThread& self) : m_objects(objects), m_self(self)
    {
        for (WaitableObject* object : m_objects)
            object->AddWaiter(m_self);
    }
    ~Registration()
    {
        for (WaitableObject* object : m_objects)
            object->RemoveWaiter(m_self);
    }
    Registration(const Registration&) = delete;
    Registration& operator=(const Registration&) = delete;

private:
    std::span<WaitableObject* const> m_objects;
    CurrentThread& m_self;
};

// With the state lock held: the wait's result, or WAIT_TIMEOUT when nothing can be taken yet.
DWORD ClaimAny(std::span<WaitableObject* const> objects, CurrentThread& self)
{
    for (std::size_t i = 0; i < objects.size(); ++i) {
        switch (objects[i]->TryClaim(self)) {
        case Claim::Taken: return WAIT_OBJECT_0 + static_cast<DWORD>(i);
        case Claim::TakenAbandoned: return WAIT_ABANDONED_0 + static_cast<DWORD>(i);
        case Claim::Failed: return WAIT_FAILED;
        case Claim::NotReady: break;
        }
    }
    return WAIT_TIMEOUT;
}

DWORD ClaimAll(std::span<WaitableObject* const> objects, CurrentThread& self)
{
    std::array<Claim, MAXIMUM_WAIT_OBJECTS> claims{};
    for (std::size_t i = 0; i < objects.size(); ++i) {
        claims[i] = objects[i]->TryClaim(self);
        if (claims[i] == Claim::NotReady || claims[i] == Claim::Failed) {
            for (std::size_t j = i; j-- > 0;)
                objects[j]->UndoClaim(self, claims[j]);
            return claims[i] == Claim::Failed ? WAIT_FAILED : WAIT_TIMEOUT;
        }
    }
    const auto abandoned = std::find(claims.begin(), claims.begin() + objects.size(), Claim::TakenAbandoned);
    return abandoned == claims.begin() + objects.size()
        ? WAIT_OBJECT_0
        : WAIT_ABANDONED_0 + static_cast<DWORD>(abandoned - claims.begin());
}

class Sleeper {
public:
    Sleeper(std::span<WaitableObject* const> objects, int wakeFd) : m_count(1)
    {
        m_fds[0] = pollfd{wakeFd, POLLIN, 0};
        for (WaitableObject* object : objects) {
            if (object->SignalFd() >= 0)
                m_fds[m_count++] = pollfd{object->SignalFd(), POLLIN, 0};
            m_changesUnseen = m_changesUnseen || object->ChangesUnseen();
        }
    }

    // Sleeps until woken, a descriptor is ready or `remaining` ms (-1: none) pass.
    // False with the last error set when the sleep itself failed.
    bool Sleep(int remaining)
    {
        int timeout = remaining;
        if (m_changesUnseen) {
            timeout = remaining < 0 ? m_interval : std::min(remaining, m_interval);
            m_interval = std::min(m_interval * 2, kLongestUnseenInterval);
        }
        if (poll(m_fds.data(), m_count, timeout) < 0 && errno != EINTR) {
            SetLastErrorFromErrno(errno);
            return false;
        }
        return true;
    }

private:
    std::array<pollfd, MAXIMUM_WAIT_OBJECTS + 1> m_fds{};
    nfds_t m_count;
    bool m_changesUnseen = false;
    int m_interval = 1;
};

// Milliseconds left until the deadline, rounded up; -1 for no deadline.
int RemainingMs(bool infinite, Clock::time_point deadline)
{
    if (infinite)
        return -1;
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now()).count();
    return static_cast<int>(std::clamp<decltype(left)>(left, 0, 0x7FFFFFFF));
}

DWORD WaitOn(std::span<WaitableObject* const> objects, bool waitAll, DWORD milliseconds)
{
    CurrentThread& self = CurrentThread::Get();
    const bool infinite = milliseconds == INFINITE;
    const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(infinite ? 0 : milliseconds);

    auto lock = WaitableObject::LockState();
    DWORD result = waitAll ? ClaimAll(objects, self) : ClaimAny(objects, self);
    if (result != WAIT_TIMEOUT || milliseconds == 0)
        return result;
    const int wakeFd = self.WakeFd();
    if (wakeFd < 0)
        return WAIT_FAILED;
    Registration registration(objects, self);
    Sleeper sleeper(objects, wakeFd);
    for (;;) {
        const int remaining = RemainingMs(infinite, deadline);
        if (remaining == 0)
            return WAIT_TIMEOUT;
        lock.unlock();
        const bool slept = sleeper.Sleep(remaining);
        self.DrainWakes();
        lock.lock();
        if (!slept)
            return WAIT_FAILED;
        result = waitAll ? ClaimAll(objects, self) : ClaimAny(objects, self);
        if (result != WAIT_TIMEOUT)
            return result;
    }
}

} // namespace

DWORD WaitForSingleObject(HANDLE handle, DWORD milliseconds)
{
    return WaitForMultipleObjects(1, &handle, FALSE, milliseconds);
}

DWORD WaitForMultipleObjects(DWORD count, const HANDLE* handles, BOOL waitAll, DWORD milliseconds)
{
    WaitSet set;
    const DWORD error = set.Collect(count, handles, waitAll != FALSE);
    if (error != ERROR_SUCCESS)
        return Failed(error);
    return WaitOn(set.Objects(), waitAll != FALSE, milliseconds);
}

