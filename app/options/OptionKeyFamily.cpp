#include "app/options/OptionKeyFamily.h"

#include <string_view>

OptionKey& OptionKeyFamily::Of(const WCHAR* subKey)
{
    if (subKey == nullptr)
        return m_key;
    for (const auto& [name, key] : m_subKeys)
        if (std::u16string_view(name) == subKey)
            return *key;
    m_subKeys.emplace_back(subKey, std::make_unique<OptionKey>(m_key, subKey));
    return *m_subKeys.back().second;
}

bool OptionKeyFamily::CommitAll()
{
    bool committed = m_key.Commit();
    for (const auto& [name, key] : m_subKeys)
        committed = key->Commit() && committed;
    return committed;
}
