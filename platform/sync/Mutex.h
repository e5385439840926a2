#pragma once
// Mutexes: owned by one thread at a time and re-entrant for the owner. A
// named mutex is shared by every process of the user that creates or opens
// the same name (single-instance checks); it is held against the other
// processes while one of this process's threads owns it, and a process that
// dies frees it. Take a mutex with WaitForSingleObject or
// WaitForMultipleObjects (platform/sync/Wait.h); a result of WAIT_ABANDONED
// means its owning thread ended without releasing it (the caller owns it now).
// Across processes, a holder's death frees the mutex without that report.

#include "platform/types/Handle.h"

inline constexpr DWORD MUTEX_MODIFY_STATE = 0x0001;
inline constexpr DWORD MUTEX_ALL_ACCESS = 0x001F0001;

// With a name that another handle (of any process of this user) has open, the
// existing mutex is returned, initialOwner is ignored and the last error is
// ERROR_ALREADY_EXISTS; otherwise the last error is ERROR_SUCCESS. The
// security argument is accepted and ignored.
HANDLE CreateMutexW(void* security, BOOL initialOwner, const WCHAR* name);
// Null with ERROR_FILE_NOT_FOUND when no handle of that name is open. Access
// rights and inheritance are accepted and ignored.
HANDLE OpenMutexW(DWORD access, BOOL inherit, const WCHAR* name);
// FALSE with ERROR_NOT_OWNER when the calling thread does not own the mutex.
BOOL ReleaseMutex(HANDLE mutex);
