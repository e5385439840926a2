#pragma once
// The options key of a fresh temporary store for each test, with raw access
// to its values beside the groups' own.

#include "platform/registry/Registry.h"
#include "platform/registry/testsupport/TestHives.h"

#include <gtest/gtest.h>
#include <optional>
#include <string>

namespace optionstest {

inline const std::u16string kKeyPath = u"Software\\Qel Systems\\Vantix Korvane\\90";

class OptionsTest : public ::testing::Test {
protected:
    // The value as stored under kKeyPath (or a sub-key below it).
    static std::optional<reg::RegValue> Stored(const std::u16string& name, const std::u16string& subKey = u"");
    static void Store(const reg::RegValue& value, const std::u16string& subKey = u"");
    static void StoreDword(const std::u16string& name, DWORD value, const std::u16string& subKey = u"");
    static bool KeyExists(const std::u16string& path);
    // Puts a plain file where the key's folder would be, so that the key can
    // be neither created nor opened.
    void BlockKey(const std::u16string& path) const;

private:
    regtest::TestHives m_hives{"korvane-options"};
};

} // namespace optionstest
