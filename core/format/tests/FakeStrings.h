#pragma once
// A string module held in memory, standing in for a language module.

#include "core/format/ResourceStrings.h"
#include "resources/torvane/ResourceIds.h"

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
    using namespace resources::torvane;
    return FakeStrings({{IDS_SIZE_BYTES, u"bytes"}, {IDS_SIZE_KB, u"KB"}, {IDS_SIZE_MB, u"MB"}, {IDS_SIZE_GB, u"GB"}});
}
