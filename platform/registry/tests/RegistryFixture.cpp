#include "platform/registry/tests/RegistryFixture.h"

#include <cstring>

namespace regtest {

Key& Key::operator=(Key&& other) noexcept
{
    if (this != &other) {
        if (m_key)
            RegCloseKey(m_key);
        m_key = other.Release();
    }
    return *this;
}

Key::~Key()
{
    if (m_key)
        RegCloseKey(m_key);
}

HKEY Key::Release()
{
    HKEY key = m_key;
    m_key = nullptr;
    return key;
}

void RegistryTest::SetUp()
{
    m_hives.emplace("registry-test");
    ASSERT_TRUE(m_hives->IsValid());
}

void RegistryTest::TearDown() { m_hives.reset(); }

Key RegistryTest::Create(const std::u16string& path, REGSAM access, HKEY root)
{
    Key key;
    const LSTATUS status = RegCreateKeyExW(root, path.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE, access, nullptr,
                                           key.Out(), nullptr);
    EXPECT_EQ(status, ERROR_SUCCESS);
    return key;
}

Key RegistryTest::Open(const std::u16string& path, REGSAM access, HKEY root)
{
    Key key;
    EXPECT_EQ(RegOpenKeyExW(root, path.c_str(), 0, access, key.Out()), ERROR_SUCCESS);
    return key;
}

LSTATUS SetDword(HKEY key, const std::u16string& name, DWORD value)
{
    return RegSetValueExW(key, name.c_str(), 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value), sizeof value);
}

LSTATUS SetString(HKEY key, const std::u16string& name, const std::u16string& value)
{
    return RegSetValueExW(key, name.c_str(), 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                          static_cast<DWORD>((value.size() + 1) * sizeof(char16_t)));
}

LSTATUS SetBytes(HKEY key, const std::u16string& name, DWORD type, const std::vector<BYTE>& bytes)
{
    return RegSetValueExW(key, name.c_str(), 0, type, bytes.data(), static_cast<DWORD>(bytes.size()));
}

std::vector<BYTE> GetBytes(HKEY key, const std::u16string& name, LSTATUS* status, DWORD* type)
{
    DWORD size = 0;
    LSTATUS result = RegQueryValueExW(key, name.c_str(), nullptr, type, nullptr, &size);
    std::vector<BYTE> bytes(size);
    if (result == ERROR_SUCCESS)
        result = RegQueryValueExW(key, name.c_str(), nullptr, type, bytes.data(), &size);
    bytes.resize(result == ERROR_SUCCESS ? size : 0);
    if (status)
        *status = result;
    return bytes;
}

DWORD GetDword(HKEY key, const std::u16string& name)
{
    DWORD value = 0, size = sizeof value, type = 0;
    EXPECT_EQ(RegQueryValueExW(key, name.c_str(), nullptr, &type, reinterpret_cast<BYTE*>(&value), &size),
              ERROR_SUCCESS);
    EXPECT_EQ(type, REG_DWORD);
    return value;
}

std::u16string GetString(HKEY key, const std::u16string& name)
{
    const std::vector<BYTE> bytes = GetBytes(key, name);
    std::u16string text(bytes.size() / 2, u'\0');
    std::memcpy(text.data(), bytes.data(), text.size() * 2);
    while (!text.empty() && text.back() == u'\0')
        text.pop_back();
    return text;
}

std::vector<std::u16string> SubKeyNames(HKEY key)
{
    std::vector<std::u16string> names;
    for (DWORD i = 0;; ++i) {
        WCHAR name[256];
        DWORD chars = 256;
        const LSTATUS status = RegEnumKeyExW(key, i, name, &chars, nullptr, nullptr, nullptr, nullptr);
        if (status != ERROR_SUCCESS) {
            EXPECT_EQ(status, ERROR_NO_MORE_ITEMS);
            return names;
        }
        names.emplace_back(name, chars);
    }
}

std::vector<std::u16string> ValueNames(HKEY key)
{
    std::vector<std::u16string> names;
    for (DWORD i = 0;; ++i) {
        WCHAR name[16384];
        DWORD chars = 16384;
        const LSTATUS status = RegEnumValueW(key, i, name, &chars, nullptr, nullptr, nullptr, nullptr);
        if (status != ERROR_SUCCESS) {
            EXPECT_EQ(status, ERROR_NO_MORE_ITEMS);
            return names;
        }
        names.emplace_back(name, chars);
    }
}

} // namespace regtest
