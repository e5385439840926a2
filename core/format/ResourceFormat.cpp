#include "core/format/ResourceFormat.h"

#include <string_view>

namespace {

using Kind = text::FormatArg::Kind;

bool IsOneOf(WCHAR c, std::u16string_view set) noexcept
{
    return set.find(c) != std::u16string_view::npos;
}

// Whether a value of this kind prints sensibly through the conversion.
bool Accepts(WCHAR conversion, Kind kind) noexcept
{
    const bool integer = kind == Kind::Int || kind == Kind::UInt;
    if (IsOneOf(conversion, u"diuoxXcC"))
        return integer;
    if (IsOneOf(conversion, u"fFeEgGaA"))
        return integer || kind == Kind::Double;
    if (IsOneOf(conversion, u"sS"))
        return kind == Kind::Narrow || kind == Kind::Wide;
    if (conversion == u'p')
        return kind == Kind::Pointer;
    return false;
}

// Skips flags, width, precision and size prefixes of the conversion at
// format[i] (just after '%'); false for a '*' that would take a value of its own.
bool SkipToConversion(std::u16string_view format, std::size_t& i) noexcept
{
    while (i < format.size() && IsOneOf(format[i], u"-+ #0"))
        ++i;
    while (i < format.size() && (format[i] == u'.' || (format[i] >= u'0' && format[i] <= u'9')))
        ++i;
    if (i < format.size() && format[i] == u'*')
        return false;
    for (;;) {
        const std::u16string_view rest = format.substr(i);
        if (rest.starts_with(u"I64") || rest.starts_with(u"I32"))
            i += 3;
        else if (!rest.empty() && IsOneOf(rest[0], u"hlwLzjtI"))
            ++i;
        else
            break;
    }
    return i < format.size();
}

} // namespace

bool FormatFitsArgs(const WCHAR* format, const text::FormatArg* args, std::size_t count)
{
    if (format == nullptr)
        return false;
    const std::u16string_view f(format);
    std::size_t used = 0;
    for (std::size_t i = 0; i < f.size(); ++i) {
        if (f[i] != u'%')
            continue;
        if (++i < f.size() && f[i] == u'%')
            continue;
        if (!SkipToConversion(f, i) || used == count || !Accepts(f[i], args[used].kind))
            return false;
        ++used;
    }
    return true;
}

HRESULT FormatResourceStringArgs(WCHAR* output, std::size_t outputBytes, const ResourceStrings& strings, UINT id,
                                 const text::FormatArg* args, std::size_t count)
{
    if (output == nullptr || outputBytes < 2 || outputBytes > 0xFFFFFFFFu)
        return E_INVALIDARG;
    output[0] = 0;
    const auto format = strings.LoadString(id);
    if (!format || !FormatFitsArgs(format->c_str(), args, count))
        return E_INVALIDARG;
    const int written = text::FormatToArgs(output, outputBytes / 2, format->c_str(), args, count);
    return written < 0 ? STRSAFE_E_INSUFFICIENT_BUFFER : S_OK;
}
