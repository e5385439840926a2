#pragma once
// Atomic read-modify-write operations on plain variables that several threads
// share. Each one is a full barrier, as the callers assume. Increment and
// Decrement return the new value; the others return the value found before.

#include "platform/types/WinTypes.h"

#include <atomic>
#include <type_traits>

namespace interlocked_detail {

// The callers declare their shared variables volatile; the atomic view needs
// the plain object underneath.
template <typename T>
std::atomic_ref<T> View(volatile T* target) noexcept
{
    return std::atomic_ref<T>(*const_cast<T*>(target));
}

// The counter wraps like the atomic operation did, without signed overflow.
template <typename T>
T Wrapped(T value, T step) noexcept
{
    using U = std::make_unsigned_t<T>;
    return static_cast<T>(static_cast<U>(value) + static_cast<U>(step));
}

} // namespace interlocked_detail

inline LONG InterlockedIncrement(volatile LONG* target) noexcept
{
    return interlocked_detail::Wrapped<LONG>(interlocked_detail::View(target).fetch_add(1), 1);
}

inline LONG InterlockedDecrement(volatile LONG* target) noexcept
{
    return interlocked_detail::Wrapped<LONG>(interlocked_detail::View(target).fetch_sub(1), -1);
}

inline LONG InterlockedExchange(volatile LONG* target, LONG value) noexcept
{
    return interlocked_detail::View(target).exchange(value);
}

inline LONG InterlockedExchangeAdd(volatile LONG* target, LONG value) noexcept
{
    return interlocked_detail::View(target).fetch_add(value);
}

inline LONG InterlockedCompareExchange(volatile LONG* target, LONG exchange, LONG comparand) noexcept
{
    interlocked_detail::View(target).compare_exchange_strong(comparand, exchange);
    return comparand;
}

inline LONGLONG InterlockedIncrement64(volatile LONGLONG* target) noexcept
{
    return interlocked_detail::Wrapped<LONGLONG>(interlocked_detail::View(target).fetch_add(1), 1);
}

inline LONGLONG InterlockedDecrement64(volatile LONGLONG* target) noexcept
{
    return interlocked_detail::Wrapped<LONGLONG>(interlocked_detail::View(target).fetch_sub(1), -1);
}

inline LONGLONG InterlockedExchange64(volatile LONGLONG* target, LONGLONG value) noexcept
{
    return interlocked_detail::View(target).exchange(value);
}

inline LONGLONG InterlockedExchangeAdd64(volatile LONGLONG* target, LONGLONG value) noexcept
{
    return interlocked_detail::View(target).fetch_add(value);
}

inline LONGLONG InterlockedCompareExchange64(volatile LONGLONG* target, LONGLONG exchange,
                                             LONGLONG comparand) noexcept
{
    interlocked_detail::View(target).compare_exchange_strong(comparand, exchange);
    return comparand;
}

inline void* InterlockedExchangePointer(void* volatile* target, void* value) noexcept
{
    return interlocked_detail::View(target).exchange(value);
}

inline void* InterlockedCompareExchangePointer(void* volatile* target, void* exchange, void* comparand) noexcept
{
    interlocked_detail::View(target).compare_exchange_strong(comparand, exchange);
    return comparand;
}
