#include "core/settings/RegKeyTree.h"

#include "core/settings/RegKeyReading.h"
#include "platform/text/Case.h"

#include <vector>

namespace {

// Closes a key when the copy of its level is done, whichever way it ends.
class OpenKey {
public:
    OpenKey() = default;
    OpenKey(const OpenKey&) = delete;
    OpenKey& operator=(const OpenKey&) = delete;
    ~OpenKey()
    {
        if (m_key)
            RegCloseKey(m_key);
    }
    HKEY Get() const { return m_key; }
    HKEY* Out() { return &m_key; }

private:
    HKEY m_key = nullptr;
};

LSTATUS CopyValues(HKEY source, HKEY destination)
{
    std::vector<BYTE> data;
    for (const auto& name : regkey::ValueNames(source)) {
        DWORD type = REG_NONE;
        if (const LSTATUS status = regkey::ReadWholeValue(source, name.c_str(), &type, data);
            status != ERROR_SUCCESS)
            return status;
        if (const LSTATUS status =
                RegSetValueExW(destination, name.c_str(), 0, type, data.data(), static_cast<DWORD>(data.size()));
            status != ERROR_SUCCESS)
            return status;
    }
    return ERROR_SUCCESS;
}

} // namespace

LSTATUS DeleteRegKeyTree(HKEY root, const WCHAR* subKey)
{
    if (subKey == nullptr || subKey[0] == u'\0')
        return ERROR_INVALID_PARAMETER;
    return RegDeleteTreeW(root, subKey);
}

LSTATUS CopyRegKeyTree(HKEY source, HKEY destinationParent, const WCHAR* name)
{
    OpenKey copy;
    if (const LSTATUS status = RegCreateKeyExW(destinationParent, name, 0, nullptr, REG_OPTION_NON_VOLATILE,
                                               KEY_ALL_ACCESS, nullptr, copy.Out(), nullptr);
        status != ERROR_SUCCESS)
        return status;
    if (const LSTATUS status = CopyValues(source, copy.Get()); status != ERROR_SUCCESS)
        return status;
    const bool intoItself = source == destinationParent;
    for (const auto& subKey : regkey::SubKeyNames(source)) {
        if (intoItself && text::CompareNoCase(subKey, name) == 0)
            continue;
        OpenKey child;
        if (const LSTATUS status = RegOpenKeyExW(source, subKey.c_str(), 0, KEY_READ, child.Out());
            status != ERROR_SUCCESS)
            return status;
        if (const LSTATUS status = CopyRegKeyTree(child.Get(), copy.Get(), subKey.c_str());
            status != ERROR_SUCCESS)
            return status;
    }
    return ERROR_SUCCESS;
}
