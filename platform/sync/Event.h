#pragma once
// Events: a manual-reset event stays signalled until it is reset and releases
// every waiter; an auto-reset event releases exactly one waiter and resets
// itself in the same step. Wait on them with WaitForSingleObject or
// WaitForMultipleObjects (platform/sync/Wait.h); close them with CloseHandle.
// A named event is shared by every process of the user that creates the same
// name (one burn wizard at a time); its state lives in a file of the user's
// runtime folder for as long as any handle of the name stays open.

#include "platform/types/Handle.h"

// With a name that another handle (of any process of this user) has open, the
// existing event with its own state and reset kind is returned and the last
// error is ERROR_ALREADY_EXISTS; otherwise the last error is ERROR_SUCCESS.
// The security argument is accepted and ignored.
HANDLE CreateEventW(void* security, BOOL manualReset, BOOL initialState, const WCHAR* name);
BOOL SetEvent(HANDLE event);
BOOL ResetEvent(HANDLE event);
