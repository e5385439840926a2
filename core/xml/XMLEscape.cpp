#include "core/xml/XMLEscape.h"

#include <array>

namespace qel {
namespace {

struct Entity {
    std::u16string_view name; // with "&" and ";"
    char16_t character;
};

constexpr std::array<Entity, 5> kEntities = {{
    {u"&amp;", u'&'},
    {u"&lt;", u'<'},
    {u"&gt;", u'>'},
    {u"&quot;", u'"'},
    {u"&apos;", u'\''},
}};

} // namespace

std::u16string EscapeXml(std::u16string_view raw, EscapeFor target)
{
    std::u16string out;
    out.reserve(raw.size());
    for (char16_t c : raw) {
        const bool quoted = c == u'"' && target == EscapeFor::Attribute;
        if (c == u'&' || c == u'<' || c == u'>' || quoted) {
            for (const Entity& e : kEntities) {
                if (e.character == c)
                    out += e.name;
            }
        } else {
            out += c;
        }
    }
    return out;
}

std::u16string DecodeXmlEntities(std::u16string_view escaped)
{
    std::u16string out;
    out.reserve(escaped.size());
    for (std::size_t i = 0; i < escaped.size();) {
        const std::u16string_view rest = escaped.substr(i);
        const Entity* match = nullptr;
        if (rest.front() == u'&') {
            for (const Entity& e : kEntities) {
                if (rest.starts_with(e.name))
                    match = &e;
            }
        }
        if (match) {
            out += match->character;
            i += match->name.size();
        } else {
            out += rest.front();
            ++i;
        }
    }
    return out;
}

} // namespace qel
