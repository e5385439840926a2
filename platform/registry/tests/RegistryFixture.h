#pragma once
// A fixture whose two hives live in a fresh temporary folder, removed with
// everything in it afterwards, and small typed helpers over the key functions.

#include "platform/registry/Registry.h"
#include "platform/registry/testsupport/TestHives.h"

#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

namespace regtest {

// Closes a key handle when it goes out of scope.
class Key {
public:
    Key() = default;
    explicit Key(HKEY key) : m_key(key) {}
    Key(Key&& other) noexcept : m_key(other.Release()) {}
    Key& operator=(Key&& other) noexcept;
    Key(const Key&) = delete;
    Key& operator=(const Key&) = delete;
    ~Key();

    HKEY Get() const { return m_key; }
    HKEY* Out() { return &m_key; }
    HKEY Release();
    explicit operator bool() const { return m_key != nullptr; }

private:
    HKEY m_key = nullptr;
};

class RegistryTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    const std::string& Root() const { return m_hives->Folder(); }
    std::string UserHive() const { return m_hives->UserHive(); }
    std::string MachineHive() const { return m_hives->MachineHive(); }

    // Creates (or opens) a key below the current user's hive; fails the test when it cannot.
    static Key Create(const std::u16string& path, REGSAM access = KEY_ALL_ACCESS, HKEY root = HKEY_CURRENT_USER);
    static Key Open(const std::u16string& path, REGSAM access = KEY_ALL_ACCESS, HKEY root = HKEY_CURRENT_USER);

private:
    std::optional<TestHives> m_hives;
};

LSTATUS SetDword(HKEY key, const std::u16string& name, DWORD value);
LSTATUS SetString(HKEY key, const std::u16string& name, const std::u16string& value);
LSTATUS SetBytes(HKEY key, const std::u16string& name, DWORD type, const std::vector<BYTE>& bytes);
// The value's data, or nothing with `status` set to the failure.
std::vector<BYTE> GetBytes(HKEY key, const std::u16string& name, LSTATUS* status = nullptr, DWORD* type = nullptr);
DWORD GetDword(HKEY key, const std::u16string& name);
std::u16string GetString(HKEY key, const std::u16string& name);

std::vector<std::u16string> SubKeyNames(HKEY key);
std::vector<std::u16string> ValueNames(HKEY key);

} // namespace regtest
