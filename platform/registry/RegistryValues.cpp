// Reading, writing, deleting and enumerating values.

#include "platform/registry/Registry.h"

#include "platform/registry/KeyHandles.h"
#include "platform/registry/OutputBuffers.h"
#include "platform/text/Utf.h"

#include <cstring>

using namespace reg;

namespace {

bool IsStringType(DWORD type)
{
    return type == REG_SZ || type == REG_EXPAND_SZ || type == REG_MULTI_SZ;
}

std::u16string_view NameOf(const WCHAR* name)
{
    return name ? std::u16string_view(name) : std::u16string_view();
}

DWORD ReadKeyValues(HKEY key, ValueSet& values)
{
    OpenKey open;
    DWORD status = ResolveKey(key, false, open);
    if (status == ERROR_SUCCESS)
        status = CheckAccess(open, KEY_QUERY_VALUE);
    return status == ERROR_SUCCESS ? open.folder->ReadValues(values) : status;
}

DWORD QueryValue(HKEY key, std::u16string_view name, RegValue& value)
{
    ValueSet values;
    if (const DWORD status = ReadKeyValues(key, values); status != ERROR_SUCCESS)
        return status;
    const RegValue* found = values.Find(name);
    if (!found)
        return ERROR_FILE_NOT_FOUND;
    value = *found;
    return ERROR_SUCCESS;
}

DWORD ChangeKeyValues(HKEY key, const std::function<DWORD(ValueSet&)>& change)
{
    OpenKey open;
    DWORD status = ResolveKey(key, true, open);
    if (status == ERROR_SUCCESS)
        status = CheckAccess(open, KEY_SET_VALUE);
    return status == ERROR_SUCCESS ? open.folder->ChangeValues(change) : status;
}

DWORD SetValue(HKEY key, std::u16string_view name, DWORD type, const BYTE* data, std::size_t size)
{
    if (name.size() > kMaxValueNameChars)
        return ERROR_INVALID_PARAMETER;
    return ChangeKeyValues(key, [&](ValueSet& values) {
        values.Set(name, type, data, size);
        return ERROR_SUCCESS;
    });
}

std::vector<BYTE> Utf16Bytes(const std::u16string& wide)
{
    std::vector<BYTE> bytes(wide.size() * 2);
    std::memcpy(bytes.data(), wide.data(), bytes.size());
    return bytes;
}

std::u16string FromUtf16Bytes(const std::vector<BYTE>& bytes)
{
    std::u16string wide(bytes.size() / 2, u'\0');
    std::memcpy(wide.data(), bytes.data(), wide.size() * 2);
    return wide;
}

} // namespace

LSTATUS RegQueryValueExW(HKEY key, const WCHAR* name, DWORD* reserved, DWORD* type, BYTE* data,
                         DWORD* dataBytes)
{
    if (reserved)
        return ERROR_INVALID_PARAMETER;
    RegValue value;
    if (const DWORD status = QueryValue(key, NameOf(name), value); status != ERROR_SUCCESS)
        return status;
    if (type)
        *type = value.type;
    return CopyData(value.data, data, dataBytes);
}

LSTATUS RegSetValueExW(HKEY key, const WCHAR* name, DWORD, DWORD type, const BYTE* data, DWORD dataBytes)
{
    if (!data && dataBytes != 0)
        return ERROR_INVALID_PARAMETER;
    return SetValue(key, NameOf(name), type, data, dataBytes);
}

LSTATUS RegDeleteValueW(HKEY key, const WCHAR* name)
{
    return ChangeKeyValues(key, [name](ValueSet& values) {
        return values.Remove(NameOf(name)) ? ERROR_SUCCESS : ERROR_FILE_NOT_FOUND;
    });
}

LSTATUS RegEnumValueW(HKEY key, DWORD index, WCHAR* name, DWORD* nameChars, DWORD*, DWORD* type, BYTE* data,
                      DWORD* dataBytes)
{
    if (!name || !nameChars)
        return ERROR_INVALID_PARAMETER;
    ValueSet values;
    if (const DWORD status = ReadKeyValues(key, values); status != ERROR_SUCCESS)
        return status;
    if (index >= values.Values().size())
        return ERROR_NO_MORE_ITEMS;
    const RegValue& value = values.Values()[index];
    if (const DWORD status = CopyName(value.name, name, nameChars); status != ERROR_SUCCESS)
        return status;
    if (type)
        *type = value.type;
    return CopyData(value.data, data, dataBytes);
}

LSTATUS RegQueryValueExA(HKEY key, const char* name, DWORD* reserved, DWORD* type, BYTE* data, DWORD* dataBytes)
{
    if (reserved)
        return ERROR_INVALID_PARAMETER;
    RegValue value;
    if (const DWORD status = QueryValue(key, text::ToUtf16(name ? name : ""), value); status != ERROR_SUCCESS)
        return status;
    if (IsStringType(value.type)) {
        const std::string narrow = text::ToUtf8(FromUtf16Bytes(value.data));
        value.data.assign(narrow.begin(), narrow.end());
    }
    if (type)
        *type = value.type;
    return CopyData(value.data, data, dataBytes);
}

LSTATUS RegSetValueExA(HKEY key, const char* name, DWORD, DWORD type, const BYTE* data, DWORD dataBytes)
{
    if (!data && dataBytes != 0)
        return ERROR_INVALID_PARAMETER;
    const std::u16string wideName = text::ToUtf16(name ? name : "");
    if (!IsStringType(type))
        return SetValue(key, wideName, type, data, dataBytes);
    const std::vector<BYTE> wide =
        Utf16Bytes(text::ToUtf16(std::string_view(reinterpret_cast<const char*>(data), dataBytes)));
    return SetValue(key, wideName, type, wide.data(), wide.size());
}

LSTATUS RegReadKeyValues(HKEY key, ValueSet& values)
{
    values.Clear();
    return ReadKeyValues(key, values);
}

LSTATUS RegSetKeyValues(HKEY key, const std::vector<RegValue>& values)
{
    for (const RegValue& value : values)
        if (value.name.size() > kMaxValueNameChars)
            return ERROR_INVALID_PARAMETER;
    return ChangeKeyValues(key, [&values](ValueSet& stored) {
        for (const RegValue& value : values)
            stored.Set(value.name, value.type, value.data.data(), value.data.size());
        return DWORD(ERROR_SUCCESS);
    });
}
