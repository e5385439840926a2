#pragma once
// Threads: created running or suspended (held at a start gate until
// ResumeThread opens it), waitable through their handle (signalled when the
// thread function has returned), with the kernel's thread ids. A running
// thread is never suspended or killed from outside: pausing and stopping are
// cooperative (a stop flag and a woken wait), so there is no SuspendThread and
// no TerminateThread.

#include "platform/types/Handle.h"

using LPTHREAD_START_ROUTINE = DWORD (*)(void* parameter);

inline constexpr DWORD CREATE_SUSPENDED = 0x00000004;

inline constexpr int THREAD_PRIORITY_IDLE = -15;
inline constexpr int THREAD_PRIORITY_LOWEST = -2;
inline constexpr int THREAD_PRIORITY_BELOW_NORMAL = -1;
inline constexpr int THREAD_PRIORITY_NORMAL = 0;
inline constexpr int THREAD_PRIORITY_ABOVE_NORMAL = 1;
inline constexpr int THREAD_PRIORITY_HIGHEST = 2;
inline constexpr int THREAD_PRIORITY_TIME_CRITICAL = 15;

// stackSize 0 takes the default. creationFlags is 0 or CREATE_SUSPENDED (else
// ERROR_INVALID_PARAMETER). The new thread's id is stored in threadId when it
// is not null. The security argument is accepted and ignored. An exception
// that leaves the thread function ends the process, so functions that can
// throw catch for themselves.
HANDLE CreateThread(void* security, SIZE_T stackSize, LPTHREAD_START_ROUTINE start, void* parameter,
                    DWORD creationFlags, DWORD* threadId);

// Lowers the suspend count; the thread starts when it reaches 0. Returns the
// count found before (0 for a thread that runs already), or 0xFFFFFFFF with
// the last error set.
DWORD ResumeThread(HANDLE thread);

// STILL_ACTIVE until the thread function has returned, then its result.
BOOL GetExitCodeThread(HANDLE thread, DWORD* exitCode);

// Nice values stand in for priorities. Raising a thread's priority (also back
// to normal after lowering it) needs a privilege that ordinary users lack;
// without it the thread keeps the priority it has and the call still
// succeeds, as the priority is only a hint.
// FALSE with ERROR_INVALID_PARAMETER for a level outside the list above.
BOOL SetThreadPriority(HANDLE thread, int priority);

// The name that debuggers and process lists show, cut to the 15 bytes that
// Linux keeps (never inside a character).
HRESULT SetThreadDescription(HANDLE thread, const WCHAR* description);

// The kernel's id of the calling thread.
DWORD GetCurrentThreadId() noexcept;

// Gives up the processor for 0 ms, sleeps for ever with INFINITE.
void Sleep(DWORD milliseconds);
