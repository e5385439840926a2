#pragma once
// Waiting for events, semaphores, mutexes, threads and descriptor objects.
// Time-outs are in milliseconds; INFINITE waits without one and 0 only looks.
// Results: WAIT_OBJECT_0 + i (object i was taken), WAIT_ABANDONED_0 + i (a
// mutex whose owner ended without releasing it was taken), WAIT_TIMEOUT, or
// WAIT_FAILED with the last error set (ERROR_INVALID_HANDLE for a handle that
// cannot be waited for, ERROR_INVALID_PARAMETER for a bad count or a handle
// given twice to a wait for all).

#include "platform/types/Handle.h"

DWORD WaitForSingleObject(HANDLE handle, DWORD milliseconds);

// Wait for any: the lowest index among the signalled objects wins and only
// that object is taken. Wait for all: every object is taken in one step, or
// none is; then the result is WAIT_OBJECT_0, or WAIT_ABANDONED_0 + the index
// of the first abandoned mutex. At most MAXIMUM_WAIT_OBJECTS handles.
DWORD WaitForMultipleObjects(DWORD count, const HANDLE* handles, BOOL waitAll, DWORD milliseconds);
