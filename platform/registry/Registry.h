#pragma once
// The hierarchical settings store with the calling conventions the rest of the
// code expects: keys opened by handle, typed values, enumeration by index,
// results as numeric error codes (0 on success, never exceptions).
//
// Keys live on disk, one folder per key under a hive root; key and value names
// keep the case they were created with and are found whatever their case.
// Strings are UTF-16 and their sizes are in bytes, terminating NUL included.
// Sub-key paths use a backslash between key names ("Software\\Qel Systems").
//
// Hive roots: the current user's under $XDG_CONFIG_HOME/vantix-korvane/registry,
// the machine's under /var/lib/vantix-korvane/registry; KORVANE_USER_REGISTRY and
// KORVANE_MACHINE_REGISTRY name other folders (read at every call, for tests).

#include "platform/types/Handle.h"
#include "platform/types/WinTypes.h"
#include "platform/registry/ValueSet.h"

#include <vector>

// Opaque: a key handle is a number that the store looks up, never dereferenced.
struct RegistryKeyHandle;
using HKEY = RegistryKeyHandle*;
using PHKEY = HKEY*;
using REGSAM = DWORD;

inline HKEY const HKEY_CURRENT_USER = reinterpret_cast<HKEY>(std::uintptr_t{0x80000001u});
inline HKEY const HKEY_LOCAL_MACHINE = reinterpret_cast<HKEY>(std::uintptr_t{0x80000002u});

// Value types.
inline constexpr DWORD REG_NONE = 0;
inline constexpr DWORD REG_SZ = 1;
inline constexpr DWORD REG_EXPAND_SZ = 2;
inline constexpr DWORD REG_BINARY = 3;
inline constexpr DWORD REG_DWORD = 4;
inline constexpr DWORD REG_MULTI_SZ = 7;
inline constexpr DWORD REG_QWORD = 11;

// Access rights of a key handle.
inline constexpr REGSAM KEY_QUERY_VALUE = 0x0001;
inline constexpr REGSAM KEY_SET_VALUE = 0x0002;
inline constexpr REGSAM KEY_CREATE_SUB_KEY = 0x0004;
inline constexpr REGSAM KEY_ENUMERATE_SUB_KEYS = 0x0008;
inline constexpr REGSAM KEY_NOTIFY = 0x0010;
inline constexpr REGSAM KEY_READ = 0x20019;
inline constexpr REGSAM KEY_WRITE = 0x20006;
inline constexpr REGSAM KEY_EXECUTE = KEY_READ;
inline constexpr REGSAM KEY_ALL_ACCESS = 0xF003F;

// Creation options and dispositions.
inline constexpr DWORD REG_OPTION_NON_VOLATILE = 0;
inline constexpr DWORD REG_CREATED_NEW_KEY = 1;
inline constexpr DWORD REG_OPENED_EXISTING_KEY = 2;

// What a change notification waits for.
inline constexpr DWORD REG_NOTIFY_CHANGE_NAME = 0x1;       // sub-keys added or deleted
inline constexpr DWORD REG_NOTIFY_CHANGE_ATTRIBUTES = 0x2;
inline constexpr DWORD REG_NOTIFY_CHANGE_LAST_SET = 0x4;   // values written or deleted
inline constexpr DWORD REG_NOTIFY_CHANGE_SECURITY = 0x8;

// Keys. A null or empty sub-key opens a new handle on `key` itself. Only
// REG_OPTION_NON_VOLATILE is supported; the class and security arguments are
// accepted and ignored. A handle asking for write access to a key whose folder
// the process may not write (the machine hive for an ordinary user) is refused
// with ERROR_ACCESS_DENIED.
LSTATUS RegCreateKeyExW(HKEY key, const WCHAR* subKey, DWORD reserved, WCHAR* keyClass, DWORD options,
                        REGSAM access, const void* security, PHKEY result, DWORD* disposition);
LSTATUS RegOpenKeyExW(HKEY key, const WCHAR* subKey, DWORD options, REGSAM access, PHKEY result);
LSTATUS RegCloseKey(HKEY key);
// Deletes a key that has no sub-keys (ERROR_ACCESS_DENIED otherwise).
LSTATUS RegDeleteKeyW(HKEY key, const WCHAR* subKey);
// Deletes the sub-key with everything below it; with a null sub-key, empties
// `key` of its sub-keys and values and keeps the key.
LSTATUS RegDeleteTreeW(HKEY key, const WCHAR* subKey);
// Copies the values and sub-keys of key\subKey into `destination`. Keys created
// by the copy are never copied again, so copying a key below itself terminates.
LSTATUS RegCopyTreeW(HKEY source, const WCHAR* subKey, HKEY destination);
// Makes the key's completed writes durable (every value write is already atomic).
LSTATUS RegFlushKey(HKEY key);

// Sub-keys are enumerated in case-insensitive name order, values in the order
// they were first written; ERROR_NO_MORE_ITEMS past the end. A name buffer that
// is too small gives ERROR_MORE_DATA. Sizes of names count characters without
// the NUL on output and with it on input, as data sizes count bytes.
LSTATUS RegEnumKeyExW(HKEY key, DWORD index, WCHAR* name, DWORD* nameChars, DWORD* reserved,
                      WCHAR* keyClass, DWORD* classChars, FILETIME* lastWriteTime);
LSTATUS RegEnumValueW(HKEY key, DWORD index, WCHAR* name, DWORD* nameChars, DWORD* reserved,
                      DWORD* type, BYTE* data, DWORD* dataBytes);
LSTATUS RegQueryInfoKeyW(HKEY key, WCHAR* keyClass, DWORD* classChars, DWORD* reserved, DWORD* subKeys,
                         DWORD* maxSubKeyChars, DWORD* maxClassChars, DWORD* values, DWORD* maxValueNameChars,
                         DWORD* maxValueBytes, DWORD* securityDescriptorBytes, FILETIME* lastWriteTime);

// Values. A null or empty name is the key's default value. With a null data
// buffer a query reports the size and succeeds; a buffer that is too small
// gives ERROR_MORE_DATA with the needed size. Data are stored as given.
LSTATUS RegQueryValueExW(HKEY key, const WCHAR* name, DWORD* reserved, DWORD* type, BYTE* data,
                         DWORD* dataBytes);
LSTATUS RegSetValueExW(HKEY key, const WCHAR* name, DWORD reserved, DWORD type, const BYTE* data,
                       DWORD dataBytes);
LSTATUS RegDeleteValueW(HKEY key, const WCHAR* name);

// 8-bit forms: names, and the data of string types, are UTF-8 (the system code
// page here) and converted to and from the stored UTF-16.
LSTATUS RegQueryValueExA(HKEY key, const char* name, DWORD* reserved, DWORD* type, BYTE* data,
                         DWORD* dataBytes);
LSTATUS RegSetValueExA(HKEY key, const char* name, DWORD reserved, DWORD type, const BYTE* data,
                       DWORD dataBytes);

// One-shot change notification on a key, or with `watchSubtree` on the key and
// everything below it; never for a sibling or a parent. Rewriting a value with
// the same data counts as a change. Asynchronously the event is signalled once
// and the caller asks again for the next change; synchronously the call
// returns after the change. Deleting the key or closing the handle also ends
// the wait. The handle needs KEY_NOTIFY. Keys here have no attributes or
// security of their own, so those two filters alone never fire.
LSTATUS RegNotifyChangeKeyValue(HKEY key, BOOL watchSubtree, DWORD filter, HANDLE event, BOOL async);

// Our own whole-key calls, for callers that keep many values on one key (the
// option groups): every value in one read of the key, and several values set
// in one replacement of the key's values, all of them or none.
LSTATUS RegReadKeyValues(HKEY key, reg::ValueSet& values);
LSTATUS RegSetKeyValues(HKEY key, const std::vector<reg::RegValue>& values);
