#include "imaging/metadata/media/MediaMetadata.h"

#include "imaging/metadata/exif/ExifValueText.h"
#include "platform/diag/DebugOutput.h"
#include "platform/text/Format.h"
#include "platform/text/Utf.h"
#include "platform/text/WideC.h"

#include <QLocale>

#include <cmath>

namespace metadata {

namespace {

struct MediaWord {
    WORD tag;
    DWORD first;
    DWORD last;
    UINT firstId;
};

constexpr MediaWord kMediaWords[] = {
    {0xF003, 1, 2, 35290}, {0xF109, 0, 3, 35292}, {0xF10E, 0, 0, 35291},
    {0xF10E, 1, 3, 35296}, {0xF10F, 0, 3, 35299},
};

std::u16string MinutesSeconds(long long seconds)
{
    return text::Format(u"%d:%2.2d", int(seconds / 60), int(seconds % 60));
}

} // namespace

MediaMetadataItem* MediaMetadataItem::ConstructCopy(const MediaMetadataItem& source)
{
    if (!IsValidTiffType(source.type)) {
        OutputDebugStringA("Invalid meta data item typeID\n");
        return new MediaMetadataItem();
    }
    return new MediaMetadataItem(source);
}

bool MediaMetadataItem::GetRawText(std::u16string& out) const
{
    if (tag != 0xF000 || count == 0)
        return false;
    out = text::Format(u"%u", GetUnsignedAt(0));
    return true;
}

bool FormatMediaValue(const MediaMetadataItem& e, std::u16string& out, std::size_t capacity, const TextModule* module)
{
    out.clear();
    const bool hasValue = e.count > 0 && e.Bytes() != nullptr;
    const DWORD v = hasValue ? e.GetUnsignedAt(0) : 0;
    std::u16string text;
    if (hasValue && e.tag == 0xF000) {
        text = LoadResourceText(module, (v & 2) ? 35288 : (v & 4) ? 35289 : 35286 + (v & 1));
    } else if (hasValue && e.tag == 0xF001 && e.type == TIFF_DOUBLE) {
        double s = 0;
        e.GetDouble(s);
        text = MinutesSeconds(static_cast<long long>(std::floor(s)));
    } else if (hasValue && e.tag == 0xF004) {
        text = text::FromQString(QLocale().toString(static_cast<qlonglong>(v)));
    } else if (hasValue && e.tag == 0xF108) {
        text = MinutesSeconds(v);
    } else {
        for (const MediaWord& w : kMediaWords)
            if (hasValue && w.tag == e.tag && v >= w.first && v <= w.last)
                text = LoadResourceText(module, w.firstId + (v - w.first));
        if (text.empty())
            return FormatExifGeneralValue(e, out, capacity, module);
    }
    if (text.size() + 1 > capacity)
        return false;
    out = std::move(text);
    return true;
}

namespace Media {

bool FormatFromText(MediaMetadataItem& e, std::u16string_view text, std::size_t byteLength)
{
    if (e.tag == 0x9286 || e.type == TIFF_UNDEFINED) {
        std::u16string terminated(text);
        return SetExifValueFromText(e, terminated.c_str(), byteLength);
    }
    const std::u16string terminated(text);
    switch (e.type) {
    case TIFF_BYTE: e.SetByte(static_cast<BYTE>(text.empty() ? 0 : text[0])); return true;
    case TIFF_ASCII: e.SetAscii(text); return true;
    case TIFF_SHORT: e.SetShort(static_cast<WORD>(text::_wtoi(terminated.c_str()))); return true;
    case TIFF_SSHORT: e.SetSShort(static_cast<SHORT>(text::_wtoi(terminated.c_str()))); return true;
    case TIFF_LONG: e.SetLong(static_cast<DWORD>(text::_wtoi(terminated.c_str()))); return true;
    case TIFF_SLONG: e.SetSLong(text::_wtoi(terminated.c_str())); return true;
    case TIFF_FLOAT:
    case TIFF_DOUBLE: e.SetDouble(text::_wtof(terminated.c_str())); return true;
    case TIFF_RATIONAL:
    case TIFF_SRATIONAL: return true;
    case TIFF_SBYTE:
        // Not supported from text; the model layer reports it to developers, never to users.
        OutputDebugStringA("Media::FormatFromText does not set SBYTE values\n");
        return false;
    default: return false;
    }
}

} // namespace Media

} // namespace metadata
