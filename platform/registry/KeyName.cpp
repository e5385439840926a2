#include "platform/registry/KeyName.h"

#include "platform/text/Utf.h"

#include <QChar>
#include <climits>

namespace reg {

namespace {

// Reads one code point at `i` and advances past it; a lone surrogate stands
// for itself, so that names are compared as they are, never repaired.
char32_t NextCodePointOrUnit(std::u16string_view s, std::size_t& i)
{
    const char16_t unit = s[i];
    const char32_t c = text::NextCodePoint(s, i);
    return c == text::kMalformed ? unit : c;
}

char32_t Fold(char32_t c)
{
    if (c < 0x80)
        return (c >= 'A' && c <= 'Z') ? c + ('a' - 'A') : c;
    return QChar::toCaseFolded(c);
}

DWORD MakePart(std::u16string_view name, KeyPathPart& part)
{
    if (name.empty() || name.size() > kMaxKeyNameChars || !text::IsWellFormed(name))
        return ERROR_INVALID_PARAMETER;
    part.name.assign(name);
    part.folder = FolderNameOf(name);
    // A name whose UTF-8 form does not fit a folder name cannot be stored.
    return part.folder.size() > NAME_MAX ? ERROR_INVALID_PARAMETER : ERROR_SUCCESS;
}

int HexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

} // namespace

std::u16string FoldCase(std::u16string_view name)
{
    std::u16string out;
    out.reserve(name.size());
    for (std::size_t i = 0; i < name.size();)
        text::AppendCodePoint(out, Fold(NextCodePointOrUnit(name, i)));
    return out;
}

bool EqualNoCase(std::u16string_view a, std::u16string_view b)
{
    std::size_t i = 0, j = 0;
    while (i < a.size() && j < b.size()) {
        if (Fold(NextCodePointOrUnit(a, i)) != Fold(NextCodePointOrUnit(b, j)))
            return false;
    }
    return i == a.size() && j == b.size();
}

DWORD SplitKeyPath(const WCHAR* path, std::vector<KeyPathPart>& parts)
{
    parts.clear();
    std::u16string_view rest = path ? std::u16string_view(path) : std::u16string_view();
    while (!rest.empty()) {
        const std::size_t cut = rest.find(u'\\');
        KeyPathPart part;
        if (const DWORD status = MakePart(rest.substr(0, cut), part); status != ERROR_SUCCESS)
            return status;
        parts.push_back(std::move(part));
        rest = cut == std::u16string_view::npos ? std::u16string_view() : rest.substr(cut + 1);
    }
    return ERROR_SUCCESS;
}

std::string FolderNameOf(std::u16string_view keyName)
{
    static constexpr char kHex[] = "0123456789ABCDEF";
    const std::string utf8 = text::ToUtf8(keyName);
    std::string out;
    out.reserve(utf8.size());
    for (std::size_t i = 0; i < utf8.size(); ++i) {
        const char c = utf8[i];
        if (c == '/' || c == '%' || (c == '.' && i == 0)) {
            out += '%';
            out += kHex[(c >> 4) & 0xF];
            out += kHex[c & 0xF];
        } else {
            out += c;
        }
    }
    return out;
}

std::u16string KeyNameOf(std::string_view folderName)
{
    std::string utf8;
    utf8.reserve(folderName.size());
    for (std::size_t i = 0; i < folderName.size(); ++i) {
        const bool escape = folderName[i] == '%' && i + 2 < folderName.size();
        const int hi = escape ? HexValue(folderName[i + 1]) : -1;
        const int lo = escape ? HexValue(folderName[i + 2]) : -1;
        if (hi >= 0 && lo >= 0) {
            utf8 += static_cast<char>(hi << 4 | lo);
            i += 2;
        } else {
            utf8 += folderName[i];
        }
    }
    return text::ToUtf16(utf8);
}

} // namespace reg
