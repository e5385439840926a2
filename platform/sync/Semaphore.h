#pragma once
// Counting semaphores (a maximum of 1 makes a binary one): a wait takes one
// count and waits while the count is 0; ReleaseSemaphore gives counts back up
// to the maximum. Any thread may release, not only one that took a count.
// A named semaphore is shared by every process of the user that creates or
// opens the same name; its count lives in a file of the user's runtime
// folder, so it outlasts the processes that changed it for as long as any
// handle of the name stays open. Counts taken by a process that dies are not
// given back: the hand-over between instances relies on a taker leaving its
// count taken until the receiver releases it.

#include "platform/types/Handle.h"

inline constexpr DWORD SEMAPHORE_MODIFY_STATE = 0x0002;
inline constexpr DWORD SEMAPHORE_ALL_ACCESS = 0x001F0003;

// FALSE results: ERROR_INVALID_PARAMETER unless 0 <= initialCount <=
// maximumCount and maximumCount > 0. With a name that another handle (of any
// process of this user) has open, the existing semaphore with its own count
// and maximum is returned and the last error is ERROR_ALREADY_EXISTS;
// otherwise the last error is ERROR_SUCCESS. The security argument is ignored.
HANDLE CreateSemaphoreW(void* security, LONG initialCount, LONG maximumCount, const WCHAR* name);
// Null with ERROR_FILE_NOT_FOUND when no handle of that name is open. Access
// rights and inheritance are accepted and ignored.
HANDLE OpenSemaphoreW(DWORD access, BOOL inherit, const WCHAR* name);
// Adds releaseCount (> 0) and stores the count found before in previousCount
// when it is not null. FALSE with ERROR_TOO_MANY_POSTS, count unchanged, when
// the maximum would be exceeded.
BOOL ReleaseSemaphore(HANDLE semaphore, LONG releaseCount, LONG* previousCount);
