#include "core/settings/tests/TempRegistry.h"

#include <cstdlib>
#include <fstream>

namespace settingstest {

void TempRegistry::SetUp()
{
    m_hives.emplace("korvane-settings");
    ASSERT_TRUE(m_hives->IsValid());
}

void TempRegistry::TearDown() { m_hives.reset(); }

void TempRegistry::BreakMachineHive()
{
    const std::string file = Folder() + "/not-a-folder";
    std::ofstream(file) << "x";
    setenv("KORVANE_MACHINE_REGISTRY", file.c_str(), 1);
}

std::vector<BYTE> RawValue(HKEY root, const std::u16string& key, const std::u16string& name, DWORD* type,
                           LSTATUS* status)
{
    std::vector<BYTE> data;
    HKEY opened = nullptr;
    LSTATUS result = RegOpenKeyExW(root, key.c_str(), 0, KEY_READ, &opened);
    if (result == ERROR_SUCCESS) {
        DWORD bytes = 0;
        result = RegQueryValueExW(opened, name.c_str(), nullptr, type, nullptr, &bytes);
        data.resize(bytes);
        if (result == ERROR_SUCCESS && bytes)
            result = RegQueryValueExW(opened, name.c_str(), nullptr, type, data.data(), &bytes);
        RegCloseKey(opened);
    }
    if (result != ERROR_SUCCESS)
        data.clear();
    if (status)
        *status = result;
    return data;
}

LSTATUS PutRawValue(HKEY root, const std::u16string& key, const std::u16string& name, DWORD type,
                    const std::vector<BYTE>& data)
{
    HKEY created = nullptr;
    LSTATUS result =
        RegCreateKeyExW(root, key.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS, nullptr, &created, nullptr);
    if (result != ERROR_SUCCESS)
        return result;
    result = RegSetValueExW(created, name.c_str(), 0, type, data.data(), static_cast<DWORD>(data.size()));
    RegCloseKey(created);
    return result;
}

bool KeyExists(HKEY root, const std::u16string& key)
{
    HKEY opened = nullptr;
    if (RegOpenKeyExW(root, key.c_str(), 0, KEY_READ, &opened) != ERROR_SUCCESS)
        return false;
    RegCloseKey(opened);
    return true;
}

std::vector<BYTE> Bytes(const std::u16string& wide)
{
    const auto* begin = reinterpret_cast<const BYTE*>(wide.data());
    return std::vector<BYTE>(begin, begin + wide.size() * sizeof(char16_t));
}

} // namespace settingstest
