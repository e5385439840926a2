#pragma once
// Settings read and written through up to four open keys on one sub-key path:
// reads ask the primary read key and fall back to the secondary one; writes go
// to the primary write key and fall back to the secondary one, and a successful
// primary write removes the stale copy from the secondary key. Callers never
// learn which root answered. Results are registry codes (0 on success).
//
// One object is used by one thread at a time; separate objects on the same key
// may live on separate threads, the store serialising their calls.

#include "core/containers/StringTable.h"
#include "core/settings/StringTableA.h"
#include "platform/registry/Registry.h"

#include <memory>
#include <vector>

class RegSettings {
public:
    // No keys; open them one by one with the Open operations.
    RegSettings() = default;
    // root\subKey created (or opened) for reading and writing; opened read-only
    // when it cannot be created. No secondary keys.
    RegSettings(HKEY root, const WCHAR* subKey);
    // Four keys on the same path; a key that fails to open stays closed. The
    // secondary write key is left closed when its root is the primary write
    // root, as it would be the same key and every write would delete itself.
    RegSettings(HKEY primaryReadRoot, HKEY primaryWriteRoot, HKEY secondaryReadRoot, HKEY secondaryWriteRoot,
                const WCHAR* subKey);
    // The keys of parent\subKey, rank by rank, where the parent has that rank.
    RegSettings(const RegSettings& parent, const WCHAR* subKey);
    ~RegSettings();

    RegSettings(const RegSettings&) = delete;
    RegSettings& operator=(const RegSettings&) = delete;

    // On success the key of that rank is replaced; returns the registry result.
    LSTATUS OpenPrimaryReadKey(HKEY root, const WCHAR* subKey);
    LSTATUS OpenSecondaryReadKey(HKEY root, const WCHAR* subKey);
    LSTATUS OpenPrimaryWriteKey(HKEY root, const WCHAR* subKey);
    LSTATUS OpenSecondaryWriteKey(HKEY root, const WCHAR* subKey);

    // A null data buffer asks for the size only. A failure of the primary key
    // (a buffer that is too small included) asks the secondary key, whose
    // result is returned.
    LSTATUS QueryValue(const WCHAR* name, BYTE* data, DWORD* bytes) const;
    LSTATUS QueryValue(const WCHAR* name, DWORD* type, BYTE* data, DWORD* bytes) const;
    // The same through the 8-bit registry calls (UTF-8 names and strings).
    LSTATUS QueryValueA(const WCHAR* name, DWORD* type, BYTE* data, DWORD* bytes) const;

    // The whole value from the first key that has it; null when none has it or
    // the read fails. An empty value gives a non-null block of 0 bytes.
    std::unique_ptr<BYTE[]> ReadValueAlloc(const WCHAR* name, DWORD* bytes = nullptr) const;
    // Values of up to 4 (8) bytes are zero-extended; otherwise the default (0).
    DWORD ReadDword(const WCHAR* name, DWORD defaultValue) const;
    UINT64 ReadDevelopSettingsFlags() const;
    // Empties the table, makes it owning and fills it from a wide string list;
    // -1 when the value's size is odd.
    LSTATUS ReadMultiString(const WCHAR* name, StringTable& table) const;
    LSTATUS ReadStringListA(const WCHAR* name, StringTableA& table) const;
    // Appends the names of the primary read key, or of the secondary one when
    // the primary has none, as new[] copies for an owning table to free.
    // Names of any length are listed. Returns 0.
    LSTATUS EnumSubKeys(StringTable& table) const;
    LSTATUS EnumValueNames(StringTable& table) const;

    // ERROR_CANTWRITE when neither write key is open.
    LSTATUS WriteValue(const WCHAR* name, const BYTE* data, DWORD bytes, DWORD type);
    LSTATUS WriteDword(const WCHAR* name, DWORD value);
    LSTATUS WriteString(const WCHAR* name, const WCHAR* value);
    LSTATUS WriteBinary(const WCHAR* name, const BYTE* data, DWORD bytes);
    LSTATUS WriteStringA(const WCHAR* name, const char* data, DWORD bytes);
    LSTATUS WriteStringA(const WCHAR* name, const char* value);
    LSTATUS WriteMultiString(const WCHAR* name, const StringTable& table);
    // `list` holds NUL-separated strings ended by an empty one.
    LSTATUS WriteMultiStringZ(const WCHAR* name, const WCHAR* list);
    LSTATUS WriteStringListA(const WCHAR* name, const StringTableA& table);
    LSTATUS WriteDevelopSettingsFlags(UINT64 flags);

    // From the secondary write key, then the primary one; results not reported.
    void DeleteValue(const WCHAR* name);
    void DeleteSubKey(const WCHAR* subKey);

private:
    template <class Write>
    LSTATUS WriteByRule(const WCHAR* name, Write write);
    template <class Read>
    LSTATUS ReadByRule(Read read) const;
    // The whole value read from one key, its size query and read on that key.
    LSTATUS ReadWhole(const WCHAR* name, std::vector<BYTE>& data) const;
    LSTATUS EnumNames(bool subKeys, StringTable& table) const;

    HKEY m_primaryRead = nullptr;
    HKEY m_secondaryRead = nullptr;
    HKEY m_primaryWrite = nullptr;
    HKEY m_secondaryWrite = nullptr;
};

// The free form of RegSettings::ReadValueAlloc.
std::unique_ptr<BYTE[]> ReadRegValueAlloc(const RegSettings& settings, const WCHAR* name, DWORD* bytes = nullptr);
