#include "imaging/metadata/text/NumberText.h"

#include <charconv>

namespace metadata {

namespace {

std::string_view SkipPlus(std::string_view text)
{
    if (!text.empty() && text[0] == '+')
        text.remove_prefix(1);
    return text;
}

template <class T>
bool ParseWhole(std::string_view text, T& out)
{
    if (text.empty())
        return false;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size();
}

} // namespace

bool ParseUnsignedText(std::string_view text, std::uint64_t& out)
{
    text = SkipPlus(text);
    return !text.empty() && text[0] != '-' && ParseWhole(text, out);
}

bool ParseSignedText(std::string_view text, std::int64_t& out)
{
    return ParseWhole(SkipPlus(text), out);
}

bool ParseDecimalText(std::string_view text, double& out)
{
    return ParseWhole(SkipPlus(text), out);
}

std::size_t ParseLeadingDouble(std::string_view text, double& out)
{
    out = 0;
    std::size_t start = 0;
    while (start < text.size() && (text[start] == ' ' || (text[start] >= '\t' && text[start] <= '\r')))
        ++start;
    std::size_t pos = start;
    if (pos < text.size() && text[pos] == '+')
        ++pos;
    const auto [end, ec] = std::from_chars(text.data() + pos, text.data() + text.size(), out);
    if (end == text.data() + pos) {
        out = 0;
        return 0;
    }
    (void)ec;
    return static_cast<std::size_t>(end - text.data());
}

} // namespace metadata
