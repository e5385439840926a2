#include "core/settings/RegSettings.h"

#include "core/settings/RegKeyReading.h"
#include "platform/text/Utf.h"

#include <cstring>
#include <string>

namespace {

constexpr REGSAM kWriteAccess = KEY_READ | KEY_CREATE_SUB_KEY | KEY_SET_VALUE;
constexpr WCHAR kDevelopSettingsFlags[] = u"DevelopSettingsFlags";

HKEY OpenReadOnly(HKEY root, const WCHAR* subKey, LSTATUS* status = nullptr)
{
    HKEY key = nullptr;
    const LSTATUS result = root ? RegOpenKeyExW(root, subKey, 0, KEY_READ, &key) : ERROR_INVALID_HANDLE;
    if (status)
        *status = result;
    return result == ERROR_SUCCESS ? key : nullptr;
}

HKEY CreateWritable(HKEY root, const WCHAR* subKey, LSTATUS* status = nullptr)
{
    HKEY key = nullptr;
    const LSTATUS result = root ? RegCreateKeyExW(root, subKey, 0, nullptr, REG_OPTION_NON_VOLATILE, kWriteAccess,
                                                  nullptr, &key, nullptr)
                                : ERROR_INVALID_HANDLE;
    if (status)
        *status = result;
    return result == ERROR_SUCCESS ? key : nullptr;
}

// A rank's handle may be shared with the other rank of the same level (read
// and write on one key); it is closed only when nobody else holds it.
LSTATUS Replace(HKEY& slot, HKEY partner, HKEY fresh, LSTATUS status)
{
    if (status != ERROR_SUCCESS)
        return status;
    if (slot && slot != partner)
        RegCloseKey(slot);
    slot = fresh;
    return status;
}

template <class Char>
std::unique_ptr<Char[]> NewString(const Char* begin, std::size_t length)
{
    auto copy = std::make_unique<Char[]>(length + 1);
    std::memcpy(copy.get(), begin, length * sizeof(Char));
    copy[length] = Char{};
    return copy;
}

} // namespace

RegSettings::RegSettings(HKEY root, const WCHAR* subKey)
{
    m_primaryWrite = CreateWritable(root, subKey);
    m_primaryRead = m_primaryWrite ? m_primaryWrite : OpenReadOnly(root, subKey);
}

RegSettings::RegSettings(HKEY primaryReadRoot, HKEY primaryWriteRoot, HKEY secondaryReadRoot,
                         HKEY secondaryWriteRoot, const WCHAR* subKey)
{
    m_primaryRead = OpenReadOnly(primaryReadRoot, subKey);
    m_primaryWrite = CreateWritable(primaryWriteRoot, subKey);
    m_secondaryRead = OpenReadOnly(secondaryReadRoot, subKey);
    if (secondaryWriteRoot != primaryWriteRoot)
        m_secondaryWrite = CreateWritable(secondaryWriteRoot, subKey);
}

RegSettings::RegSettings(const RegSettings& parent, const WCHAR* subKey)
{
    if (parent.m_primaryWrite)
        m_primaryWrite = CreateWritable(parent.m_primaryWrite, subKey);
    if (parent.m_secondaryWrite)
        m_secondaryWrite = CreateWritable(parent.m_secondaryWrite, subKey);
    if (m_primaryWrite && parent.m_primaryRead == parent.m_primaryWrite)
        m_primaryRead = m_primaryWrite;
    else if (parent.m_primaryRead)
        m_primaryRead = OpenReadOnly(parent.m_primaryRead, subKey);
    if (m_secondaryWrite && parent.m_secondaryRead == parent.m_secondaryWrite)
        m_secondaryRead = m_secondaryWrite;
    else if (parent.m_secondaryRead)
        m_secondaryRead = OpenReadOnly(parent.m_secondaryRead, subKey);
}

RegSettings::~RegSettings()
{
    for (HKEY key : {m_primaryRead, m_secondaryRead})
        if (key)
            RegCloseKey(key);
    if (m_primaryWrite && m_primaryWrite != m_primaryRead)
        RegCloseKey(m_primaryWrite);
    if (m_secondaryWrite && m_secondaryWrite != m_secondaryRead)
        RegCloseKey(m_secondaryWrite);
}

LSTATUS RegSettings::OpenPrimaryReadKey(HKEY root, const WCHAR* subKey)
{
    LSTATUS status;
    HKEY key = OpenReadOnly(root, subKey, &status);
    return Replace(m_primaryRead, m_primaryWrite, key, status);
}

LSTATUS RegSettings::OpenSecondaryReadKey(HKEY root, const WCHAR* subKey)
{
    LSTATUS status;
    HKEY key = OpenReadOnly(root, subKey, &status);
    return Replace(m_secondaryRead, m_secondaryWrite, key, status);
}

LSTATUS RegSettings::OpenPrimaryWriteKey(HKEY root, const WCHAR* subKey)
{
    LSTATUS status;
    HKEY key = CreateWritable(root, subKey, &status);
    return Replace(m_primaryWrite, m_primaryRead, key, status);
}

LSTATUS RegSettings::OpenSecondaryWriteKey(HKEY root, const WCHAR* subKey)
{
    LSTATUS status;
    HKEY key = CreateWritable(root, subKey, &status);
    return Replace(m_secondaryWrite, m_secondaryRead, key, status);
}

// ---- reading -------------------------------------------------------------

template <class Read>
LSTATUS RegSettings::ReadByRule(Read read) const
{
    LSTATUS status = read(m_primaryRead);
    if (status != ERROR_SUCCESS && m_secondaryRead)
        status = read(m_secondaryRead);
    return status;
}

LSTATUS RegSettings::QueryValue(const WCHAR* name, BYTE* data, DWORD* bytes) const
{
    return QueryValue(name, nullptr, data, bytes);
}

LSTATUS RegSettings::QueryValue(const WCHAR* name, DWORD* type, BYTE* data, DWORD* bytes) const
{
    const DWORD capacity = bytes ? *bytes : 0;
    return ReadByRule([&](HKEY key) {
        if (bytes)
            *bytes = capacity;
        const LSTATUS status = RegQueryValueExW(key, name, nullptr, type, data, bytes);
        return (status == static_cast<LSTATUS>(ERROR_MORE_DATA) && data == nullptr) ? ERROR_SUCCESS : status;
    });
}

LSTATUS RegSettings::QueryValueA(const WCHAR* name, DWORD* type, BYTE* data, DWORD* bytes) const
{
    const std::string narrowName = name ? text::ToUtf8(name) : std::string();
    const DWORD capacity = bytes ? *bytes : 0;
    return ReadByRule([&](HKEY key) {
        if (bytes)
            *bytes = capacity;
        const LSTATUS status =
            RegQueryValueExA(key, name ? narrowName.c_str() : nullptr, nullptr, type, data, bytes);
        return (status == static_cast<LSTATUS>(ERROR_MORE_DATA) && data == nullptr) ? ERROR_SUCCESS : status;
    });
}

LSTATUS RegSettings::ReadWhole(const WCHAR* name, std::vector<BYTE>& data) const
{
    return ReadByRule([&](HKEY key) { return regkey::ReadWholeValue(key, name, nullptr, data); });
}

std::unique_ptr<BYTE[]> RegSettings::ReadValueAlloc(const WCHAR* name, DWORD* bytes) const
{
    std::vector<BYTE> data;
    if (ReadWhole(name, data) != ERROR_SUCCESS)
        return nullptr;
    auto block = std::make_unique<BYTE[]>(data.size());
    std::memcpy(block.get(), data.data(), data.size());
    if (bytes)
        *bytes = static_cast<DWORD>(data.size());
    return block;
}

DWORD RegSettings::ReadDword(const WCHAR* name, DWORD defaultValue) const
{
    BYTE data[sizeof(DWORD)] = {};
    DWORD bytes = sizeof data;
    if (QueryValue(name, data, &bytes) != ERROR_SUCCESS)
        return defaultValue;
    DWORD value;
    std::memcpy(&value, data, sizeof value);
    return value;
}

UINT64 RegSettings::ReadDevelopSettingsFlags() const
{
    BYTE data[sizeof(UINT64)] = {};
    DWORD bytes = sizeof data;
    if (QueryValue(kDevelopSettingsFlags, data, &bytes) != ERROR_SUCCESS)
        return 0;
    UINT64 value;
    std::memcpy(&value, data, sizeof value);
    return value;
}

LSTATUS RegSettings::ReadMultiString(const WCHAR* name, StringTable& table) const
{
    table.RemoveAll();
    table.SetOwner(true);
    std::vector<BYTE> data;
    if (const LSTATUS status = ReadWhole(name, data); status != ERROR_SUCCESS)
        return status;
    if (data.size() % 2 != 0)
        return -1;
    std::u16string units(data.size() / 2, u'\0');
    std::memcpy(units.data(), data.data(), data.size());
    std::size_t start = 0;
    while (start < units.size()) {
        std::size_t end = units.find(u'\0', start);
        if (end == std::u16string::npos)
            end = units.size();
        // The empty string in the last unit is the list's terminator, not an entry.
        if (end == start && start == units.size() - 1)
            break;
        table.Append(NewString(units.data() + start, end - start).release());
        start = end + 1;
    }
    return ERROR_SUCCESS;
}

LSTATUS RegSettings::ReadStringListA(const WCHAR* name, StringTableA& table) const
{
    table.RemoveAll();
    table.SetOwner(true);
    std::vector<BYTE> data;
    if (const LSTATUS status = ReadWhole(name, data); status != ERROR_SUCCESS)
        return status;
    const std::string_view bytes(reinterpret_cast<const char*>(data.data()), data.size());
    std::size_t start = 0;
    while (start < bytes.size() && bytes[start] != '\0') {
        std::size_t end = bytes.find('\0', start);
        if (end == std::string_view::npos)
            end = bytes.size();
        table.Append(NewString(bytes.data() + start, end - start).release());
        start = end + 1;
    }
    return ERROR_SUCCESS;
}

LSTATUS RegSettings::EnumNames(bool subKeys, StringTable& table) const
{
    for (HKEY key : {m_primaryRead, m_secondaryRead}) {
        if (!key)
            continue;
        const auto names = subKeys ? regkey::SubKeyNames(key) : regkey::ValueNames(key);
        for (const auto& name : names)
            table.Append(NewString(name.data(), name.size()).release());
        if (!names.empty())
            break;
    }
    return ERROR_SUCCESS;
}

LSTATUS RegSettings::EnumSubKeys(StringTable& table) const
{
    return EnumNames(true, table);
}

LSTATUS RegSettings::EnumValueNames(StringTable& table) const
{
    return EnumNames(false, table);
}

// ---- writing -------------------------------------------------------------

template <class Write>
LSTATUS RegSettings::WriteByRule(const WCHAR* name, Write write)
{
    if (!m_primaryWrite && !m_secondaryWrite)
        return ERROR_CANTWRITE;
    LSTATUS status = m_primaryWrite ? write(m_primaryWrite) : static_cast<LSTATUS>(ERROR_CANTWRITE);
    if (m_secondaryWrite) {
        if (status != ERROR_SUCCESS)
            status = write(m_secondaryWrite);
        else
            RegDeleteValueW(m_secondaryWrite, name);
    }
    return status;
}

LSTATUS RegSettings::WriteValue(const WCHAR* name, const BYTE* data, DWORD bytes, DWORD type)
{
    return WriteByRule(name, [&](HKEY key) { return RegSetValueExW(key, name, 0, type, data, bytes); });
}

LSTATUS RegSettings::WriteDword(const WCHAR* name, DWORD value)
{
    return WriteValue(name, reinterpret_cast<const BYTE*>(&value), sizeof value, REG_DWORD);
}

LSTATUS RegSettings::WriteString(const WCHAR* name, const WCHAR* value)
{
    const std::size_t length = value ? text::WideLength(value) : 0;
    const std::u16string stored = value ? std::u16string(value, length) : std::u16string();
    return WriteValue(name, reinterpret_cast<const BYTE*>(stored.c_str()),
                      static_cast<DWORD>((length + 1) * sizeof(WCHAR)), REG_SZ);
}

LSTATUS RegSettings::WriteBinary(const WCHAR* name, const BYTE* data, DWORD bytes)
{
    return WriteValue(name, data, bytes, REG_BINARY);
}

LSTATUS RegSettings::WriteStringA(const WCHAR* name, const char* data, DWORD bytes)
{
    const std::string narrowName = name ? text::ToUtf8(name) : std::string();
    return WriteByRule(name, [&](HKEY key) {
        return RegSetValueExA(key, name ? narrowName.c_str() : nullptr, 0, REG_SZ,
                              reinterpret_cast<const BYTE*>(data), bytes);
    });
}

LSTATUS RegSettings::WriteStringA(const WCHAR* name, const char* value)
{
    const char* stored = value ? value : "";
    return WriteStringA(name, stored, static_cast<DWORD>(std::strlen(stored) + 1));
}

LSTATUS RegSettings::WriteMultiString(const WCHAR* name, const StringTable& table)
{
    std::u16string list;
    for (const WCHAR* item : table) {
        list.append(item, text::WideLength(item));
        list.push_back(u'\0');
    }
    list.push_back(u'\0');
    return WriteBinary(name, reinterpret_cast<const BYTE*>(list.data()),
                       static_cast<DWORD>(list.size() * sizeof(WCHAR)));
}

LSTATUS RegSettings::WriteMultiStringZ(const WCHAR* name, const WCHAR* list)
{
    std::size_t units = 0;
    if (list)
        while (list[units] != u'\0')
            units += text::WideLength(list + units) + 1;
    const std::u16string stored = list ? std::u16string(list, units) + u'\0' : std::u16string(1, u'\0');
    return WriteBinary(name, reinterpret_cast<const BYTE*>(stored.data()),
                       static_cast<DWORD>(stored.size() * sizeof(WCHAR)));
}

LSTATUS RegSettings::WriteStringListA(const WCHAR* name, const StringTableA& table)
{
    std::string list;
    for (const char* item : table) {
        list.append(item);
        list.push_back('\0');
    }
    list.push_back('\0');
    return WriteBinary(name, reinterpret_cast<const BYTE*>(list.data()), static_cast<DWORD>(list.size()));
}

LSTATUS RegSettings::WriteDevelopSettingsFlags(UINT64 flags)
{
    return WriteValue(kDevelopSettingsFlags, reinterpret_cast<const BYTE*>(&flags), sizeof flags, REG_QWORD);
}

void RegSettings::DeleteValue(const WCHAR* name)
{
    for (HKEY key : {m_secondaryWrite, m_primaryWrite})
        if (key)
            RegDeleteValueW(key, name);
}

void RegSettings::DeleteSubKey(const WCHAR* subKey)
{
    for (HKEY key : {m_secondaryWrite, m_primaryWrite})
        if (key)
            RegDeleteKeyW(key, subKey);
}

std::unique_ptr<BYTE[]> ReadRegValueAlloc(const RegSettings& settings, const WCHAR* name, DWORD* bytes)
{
    return settings.ReadValueAlloc(name, bytes);
}
