#include "imaging/metadata/xmp/XmpValueText.h"

#include "imaging/metadata/exif/ExifValueText.h"
#include "imaging/metadata/text/CodePage.h"
#include "platform/text/Utf.h"

#include <algorithm>

namespace metadata {
namespace {

bool IsSevenBit(std::string_view text)
{
    return std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

} // namespace

std::string ExifTextToXmp(std::string_view exifText)
{
    if (IsSevenBit(exifText))
        return std::string(exifText);
    return text::ToUtf8(AnsiToWide(exifText));
}

std::string XmpTextToExif(std::string_view xmpText)
{
    if (IsSevenBit(xmpText))
        return std::string(xmpText);
    return WideToAnsi(text::ToUtf16(xmpText));
}

std::string ExifDisplayTextForXmp(const ExifMetadataItem& entry, std::size_t maxBytes)
{
    // A text that overflows the display buffer still carries what fitted.
    std::u16string display;
    FormatExifValue(entry, display, 4096, nullptr);
    const std::string ansi = WideToAnsi(display);
    return std::string(CutUtf8(ansi, maxBytes));
}

} // namespace metadata
