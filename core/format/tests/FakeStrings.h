#pragma once
// A string module held in memory, standing in for a language module.

#include "core/format/ResourceStrings.h"

#include <map>

class FakeStrings final : public ResourceStrings {
public:
    explicit FakeStrings(std::map<UINT, std::u16string> strings) : m_strings(std::move(strings)) {}
    std::optional<std::u16string> LoadString(UINT id) const override
    {
        const auto it = m_strings.find(id);
        return it == m_strings.end() ? std::nullopt : std::optional(it->second);
    }

private:
    std::map<UINT, std::u16string> m_strings;
};

inline FakeStrings EnglishSizeUnits()
{
    return FakeStrings({{3009, u"bytes"}, {3010, u"KB"}, {3011, u"MB"}, {3012, u"GB"}});
}
