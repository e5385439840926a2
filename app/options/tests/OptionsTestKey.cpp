#include "app/options/tests/OptionsTestKey.h"

#include "platform/registry/KeyName.h"

#include <cstring>
#include <filesystem>
#include <fstream>

namespace optionstest {

namespace {

std::u16string Below(const std::u16string& subKey)
{
    return subKey.empty() ? kKeyPath : kKeyPath + u"\\" + subKey;
}

} // namespace

std::optional<reg::RegValue> OptionsTest::Stored(const std::u16string& name, const std::u16string& subKey)
{
    HKEY key = nullptr;
    if (RegOpenKeyExW(HKEY_CURRENT_USER, Below(subKey).c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS)
        return std::nullopt;
    reg::ValueSet values;
    const LSTATUS status = RegReadKeyValues(key, values);
    RegCloseKey(key);
    const reg::RegValue* found = status == ERROR_SUCCESS ? values.Find(name) : nullptr;
    return found ? std::optional<reg::RegValue>(*found) : std::nullopt;
}

void OptionsTest::Store(const reg::RegValue& value, const std::u16string& subKey)
{
    HKEY key = nullptr;
    ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, Below(subKey).c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE,
                              KEY_ALL_ACCESS, nullptr, &key, nullptr),
              ERROR_SUCCESS);
    EXPECT_EQ(RegSetValueExW(key, value.name.c_str(), 0, value.type, value.data.data(), DWORD(value.data.size())),
              ERROR_SUCCESS);
    RegCloseKey(key);
}

void OptionsTest::StoreDword(const std::u16string& name, DWORD value, const std::u16string& subKey)
{
    reg::RegValue stored{name, REG_DWORD, std::vector<BYTE>(4)};
    std::memcpy(stored.data.data(), &value, 4);
    Store(stored, subKey);
}

bool OptionsTest::KeyExists(const std::u16string& path)
{
    HKEY key = nullptr;
    if (RegOpenKeyExW(HKEY_CURRENT_USER, path.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS)
        return false;
    RegCloseKey(key);
    return true;
}

void OptionsTest::BlockKey(const std::u16string& path) const
{
    std::vector<reg::KeyPathPart> parts;
    ASSERT_EQ(reg::SplitKeyPath(path.c_str(), parts), ERROR_SUCCESS);
    std::filesystem::path folder = m_hives.UserHive();
    for (const reg::KeyPathPart& part : parts)
        folder /= part.folder;
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder.parent_path());
    std::ofstream(folder) << "in the way";
}

} // namespace optionstest
