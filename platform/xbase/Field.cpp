#include "platform/xbase/Field.h"

#include "platform/xbase/Errors.h"

#include <cctype>
#include <string_view>

namespace xb {

bool FieldInfo::writable() const noexcept {
    return std::string_view("CIBT7MX").find(type) != std::string_view::npos;
}

FieldInfo MakeField(const std::string& name, char type, int length, int decimals, std::uint8_t flags) {
    if (name.empty() || name.size() > 10)
        throw Error(kErrField, "a column name has 1 to 10 characters: \"" + name + "\"");
    FieldInfo f;
    for (char c : name) {
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_' && c != '-')
            throw Error(kErrField, "invalid column name \"" + name + "\"");
        f.name += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    f.type = static_cast<char>(std::toupper(static_cast<unsigned char>(type)));
    f.flags = flags;
    f.decimals = static_cast<std::uint8_t>(decimals);
    switch (f.type) {
    case 'C':
        if (length < 1 || length > 254)
            throw Error(kErrField, "column " + f.name + ": character length must be 1 to 254");
        f.length = static_cast<std::uint8_t>(length);
        break;
    case 'I': case 'M': case 'X': f.length = 4; break;   // a declared width of 'I' means nothing
    case 'B': case 'T': case '7': f.length = 8; break;
    default: throw Error(kErrField, "column " + f.name + ": type '" + std::string(1, f.type) + "' cannot be created");
    }
    if (f.type == 'X')
        f.flags |= fieldflag::kBinary;
    if (f.autoId() && f.type != 'B')
        throw Error(kErrField, "column " + f.name + ": only 'B' columns number themselves");
    if (f.autoStamp() && f.type != 'T')
        throw Error(kErrField, "column " + f.name + ": only 'T' columns stamp themselves");
    return f;
}

} // namespace xb
