#include "core/geolookup/HtmlEntities.h"

#include "core/geolookup/HtmlEntityTable.h"

#include <algorithm>
#include <string>
#include <string_view>

namespace {

// The table's entry for the entity that starts at `at`, or its end. Only as far
// as the longest entity reaches is searched for its ';', so that a long answer
// full of '&' takes no quadratic time.
HtmlEntityTable::const_iterator EntityAt(const HtmlEntityTable& table, std::u16string_view text, std::size_t at)
{
    static const std::size_t longest = [&table] {
        std::size_t length = 0;
        for (const auto& entry : table)
            length = std::max(length, entry.first.size());
        return length;
    }();
    const std::u16string_view candidate = text.substr(at, longest);
    const std::size_t end = candidate.find(u';');
    return end == std::u16string_view::npos ? table.end() : table.find(candidate.substr(0, end + 1));
}

} // namespace

void DecodeHtmlEntities(CString& text)
{
    const std::u16string_view source(text.GetString(), static_cast<std::size_t>(text.GetLength()));
    if (source.find(u'&') == std::u16string_view::npos)
        return;
    const HtmlEntityTable& table = GetHtmlEntityTable();
    std::u16string decoded;
    decoded.reserve(source.size());
    std::size_t done = 0;
    for (std::size_t at = source.find(u'&'); at != std::u16string_view::npos; at = source.find(u'&', done)) {
        decoded.append(source, done, at - done);
        const auto entry = EntityAt(table, source, at);
        if (entry == table.end()) {
            decoded += u'&';
            done = at + 1;
        } else {
            decoded += entry->second;
            done = at + entry->first.size();
        }
    }
    decoded.append(source, done);
    text = CString(std::move(decoded));
}
