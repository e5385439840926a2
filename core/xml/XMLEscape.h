#pragma once
// The entities of XML text and attribute values. Attribute values escape the
// double quote as well, so a value can never end its quotes early or add
// attributes of its own.

#include <string>
#include <string_view>

namespace qel {

enum class EscapeFor { Text, Attribute };

std::u16string EscapeXml(std::u16string_view raw, EscapeFor target);

// Replaces the five predefined entities in one left-to-right pass, so that
// "&amp;lt;" becomes "&lt;" and never "<". Anything else after "&" is kept as
// it stands.
std::u16string DecodeXmlEntities(std::u16string_view escaped);

} // namespace qel
