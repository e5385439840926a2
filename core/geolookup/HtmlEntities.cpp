#include "core/geolookup/HtmlEntities.h"

#include "core/geolookup/HtmlEntityTable.h"

#include <string>

namespace {

void ReplaceAll(std::u16string& text, const std::u16string& entity, const std::u16string& replacement)
{
    for (std::size_t at = text.find(entity); at != std::u16string::npos;
         at = text.find(entity, at + replacement.size()))
        text.replace(at, entity.size(), replacement);
}

} // namespace

void DecodeHtmlEntities(CString& text)
{
    std::u16string decoded(text.GetString(), static_cast<std::size_t>(text.GetLength()));
    if (decoded.find(u'&') == std::u16string::npos)
        return;
    for (const auto& [entity, replacement] : GetHtmlEntityTable())
        ReplaceAll(decoded, entity, replacement);
    text = CString(std::move(decoded));
}
