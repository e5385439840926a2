#pragma once
// A value shared between threads, guarded by its own re-entrant lock, that
// tells subclasses of every real change (with the lock held, so an override
// must not wait for another thread that needs the same lock).
//
// CWhenZero counts running operations and keeps two manual-reset events in
// step with the count: the zero event is signalled exactly while the count is
// 0, the non-zero event exactly while it is not. Waiters wait on them without
// the lock, so the count may have moved on when a wait returns; callers that
// need the state to last hold the lock. The count is kept in at least 32 bits
// whatever T is: an 8-bit count would wrap from 255 to 0 and signal "none
// running" with 256 operations under way.

#include "platform/sync/CriticalSection.h"
#include "platform/sync/Event.h"

#include <type_traits>

template <class T>
class CInterlockedType {
public:
    CInterlockedType() { InitializeCriticalSection(&m_section); }
    CInterlockedType(const CInterlockedType&) = delete;
    CInterlockedType& operator=(const CInterlockedType&) = delete;
    virtual ~CInterlockedType() { DeleteCriticalSection(&m_section); }

    void Lock() { EnterCriticalSection(&m_section); }
    void Unlock() { LeaveCriticalSection(&m_section); }

    // Holds the lock for a scope, on every way out of it.
    class Scoped {
    public:
        explicit Scoped(CInterlockedType& value) : m_value(value) { m_value.Lock(); }
        ~Scoped() { m_value.Unlock(); }
        Scoped(const Scoped&) = delete;
        Scoped& operator=(const Scoped&) = delete;

    private:
        CInterlockedType& m_value;
    };

    // Returns the value now stored.
    T Set(T value)
    {
        Scoped lock(*this);
        Change(value);
        return m_value;
    }

    T Get()
    {
        Scoped lock(*this);
        return m_value;
    }

protected:
    virtual void OnValueChanged(const T* /*newValue*/, const T* /*oldValue*/) {}

    // With the lock held.
    void Change(T value)
    {
        if (value == m_value)
            return;
        const T old = m_value;
        m_value = value;
        OnValueChanged(&m_value, &old);
    }

private:
    CRITICAL_SECTION m_section;
    T m_value{};
};

template <class T>
class CInterlockedScalar : public CInterlockedType<T> {};

template <class T>
using WhenZeroCount = std::conditional_t<(sizeof(T) < sizeof(LONG)), LONG, T>;

template <class T>
class CWhenZero : public CInterlockedScalar<WhenZeroCount<T>> {
public:
    using Count = WhenZeroCount<T>;

    CWhenZero()
        : m_zero(CreateEventW(nullptr, TRUE, TRUE, nullptr)), m_nonZero(CreateEventW(nullptr, TRUE, FALSE, nullptr))
    {
    }
    ~CWhenZero() override
    {
        CloseHandle(m_zero);
        CloseHandle(m_nonZero);
    }

    // Each returns the count before the step.
    Count Increment() { return Step(1); }
    Count Decrement() { return Step(-1); }

    HANDLE GetZeroEvent() const noexcept { return m_zero; }
    HANDLE GetNonZeroEvent() const noexcept { return m_nonZero; }

protected:
    void OnValueChanged(const Count* newValue, const Count* oldValue) override
    {
        if (*newValue == 0 && *oldValue != 0) {
            SetEvent(m_zero);
            ResetEvent(m_nonZero);
        } else if (*newValue != 0 && *oldValue == 0) {
            ResetEvent(m_zero);
            SetEvent(m_nonZero);
        }
    }

private:
    Count Step(Count delta)
    {
        typename CInterlockedType<Count>::Scoped lock(*this);
        const Count old = this->Get();
        this->Change(static_cast<Count>(old + delta));
        return old;
    }

    const HANDLE m_zero;
    const HANDLE m_nonZero;
};
