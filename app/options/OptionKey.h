#pragma once
// One registry key of the current user as an option group uses it: created
// when missing (opened read-only when it cannot be created), its values read
// in one go the first time one is asked for, and changes collected and then
// written together, all or none.

#include "platform/registry/Registry.h"

#include <string>
#include <string_view>
#include <vector>

class OptionKey {
public:
    explicit OptionKey(const std::u16string& path);
    // parent\name, with the parent's access.
    OptionKey(const OptionKey& parent, const std::u16string& name);
    ~OptionKey();
    OptionKey(const OptionKey&) = delete;
    OptionKey& operator=(const OptionKey&) = delete;

    // Null when the value is missing or the key cannot be read.
    const reg::RegValue* Find(std::u16string_view name) const;
    std::vector<std::u16string> SubKeyNames() const;

    void Stage(reg::RegValue value);
    // Writes what was staged; true when it reached the store (or nothing was staged).
    bool Commit();
    bool DeleteValue(const std::u16string& name);
    bool DeleteSubKey(const std::u16string& name);

private:
    OptionKey(HKEY parent, const std::u16string& path);

    HKEY m_key = nullptr;
    bool m_writable = false;
    mutable bool m_read = false;
    mutable reg::ValueSet m_values;
    std::vector<reg::RegValue> m_staged;
};
