#pragma once
// Both hives of the store in a fresh temporary folder for the length of a
// test, removed with everything in it afterwards. Child processes started by
// the test inherit the same hives through the environment.

#include "platform/registry/Registry.h"
#include "platform/registry/testsupport/TestHives.h"

#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

namespace settingstest {

class TempRegistry : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    const std::string& Folder() const { return m_hives->Folder(); }
    // Points the machine hive at something that is not a folder, so that no
    // machine key can be opened or created.
    void BreakMachineHive();

private:
    std::optional<regtest::TestHives> m_hives;
};

// Small direct accessors for checking what the code under test stored.
std::vector<BYTE> RawValue(HKEY root, const std::u16string& key, const std::u16string& name, DWORD* type = nullptr,
                           LSTATUS* status = nullptr);
LSTATUS PutRawValue(HKEY root, const std::u16string& key, const std::u16string& name, DWORD type,
                    const std::vector<BYTE>& data);
bool KeyExists(HKEY root, const std::u16string& key);
std::vector<BYTE> Bytes(const std::u16string& wide);

} // namespace settingstest
