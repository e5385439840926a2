#pragma once
// The key of an option group and the sub-keys its values name, each opened
// once for one load or save, so that changes to each key are written together.

#include "app/options/OptionKey.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

class OptionKeyFamily {
public:
    explicit OptionKeyFamily(const std::u16string& path) : m_key(path) {}

    // The group's key for null, else its sub-key of that name.
    OptionKey& Of(const WCHAR* subKey);
    // Writes what was staged on every key; false when any write failed.
    bool CommitAll();

private:
    OptionKey m_key;
    std::vector<std::pair<const WCHAR*, std::unique_ptr<OptionKey>>> m_subKeys;
};
