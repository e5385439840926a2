#include "core/format/NumberText.h"

#include "core/format/LocaleSettings.h"
#include "platform/text/Utf.h"
#include "platform/text/WideC.h"
#include "resources/torvane/ResourceIds.h"

#include <QString>

#include <string>

namespace {

constexpr LONGLONG kKilo = 1024;
constexpr LONGLONG kMega = kKilo * kKilo;
constexpr LONGLONG kGiga = kMega * kKilo;

std::u16string Grouped(std::u16string digits)
{
    const LocaleSettings& locale = UserLocaleSettings();
    const std::u16string separator = text::FromQString(locale.groupSeparator);
    if (locale.groupSize <= 0 || separator.empty())
        return digits;
    for (auto at = static_cast<std::ptrdiff_t>(digits.size()) - locale.groupSize; at > 0; at -= locale.groupSize)
        digits.insert(static_cast<std::size_t>(at), separator);
    return digits;
}

std::u16string DigitsOf(LONGLONG value)
{
    return value <= 0 ? u"0" : text::Format(u"%I64d", value);
}

// The number in "%.1f" with the user's decimal separator in place of the point.
std::u16string OneDecimal(float value)
{
    std::u16string number = text::Format(u"%.1f", value);
    const QString separator = UserLocaleSettings().decimalSeparator;
    if (!separator.isEmpty() && separator[0] != QLatin1Char('.'))
        for (char16_t& c : number)
            if (c == u'.')
                c = separator[0].unicode();
    return number;
}

std::u16string SizeNumber(LONGLONG size, UINT& unit)
{
    // The units switch below 1024 of the smaller unit so that a size never
    // shows more than four digits before the point.
    if (size < 1000) {
        unit = resources::torvane::IDS_SIZE_BYTES;
        return text::Format(u"%d", static_cast<int>(size < 0 ? 0 : size));
    }
    if (size < 1000 * kKilo) {
        unit = resources::torvane::IDS_SIZE_KB;
        return OneDecimal(static_cast<float>(size) / static_cast<float>(kKilo));
    }
    if (size < 1000 * kMega) {
        unit = resources::torvane::IDS_SIZE_MB;
        return OneDecimal(static_cast<float>(size) / static_cast<float>(kMega));
    }
    unit = resources::torvane::IDS_SIZE_GB;
    return OneDecimal(static_cast<float>(size) / static_cast<float>(kGiga));
}

} // namespace

CString FormatCountGrouped(int count)
{
    return CString(Grouped(DigitsOf(count)));
}

CString FormatNumberGrouped(LONGLONG count)
{
    return CString(Grouped(DigitsOf(count)));
}

CString FormatFileSize(const ResourceStrings& strings, LONGLONG size)
{
    UINT unitId = 0;
    std::u16string result = SizeNumber(size, unitId);
    const std::u16string unit = strings.LoadString(unitId).value_or(u"");
    if (!unit.empty())
        result.append(u" ").append(unit);
    return CString(std::move(result));
}

float ParseLocaleFloat(WCHAR* text)
{
    if (text == nullptr)
        return 0.0f;
    const QString separator = UserLocaleSettings().decimalSeparator;
    if (!separator.isEmpty()) {
        const char16_t mark = separator[0].unicode();
        for (WCHAR* c = text; *c; ++c)
            if (*c == mark) {
                *c = u'.';
                break;
            }
    }
    return static_cast<float>(text::wcstod(text, nullptr));
}
