#include "imaging/metadata/xmp/XmpFlash.h"

#include "imaging/metadata/exif/ExifChain.h"
#include "imaging/metadata/exif/ExifTags.h"
#include "imaging/metadata/text/NumberText.h"
#include "imaging/metadata/xmp/XmpNamespaces.h"
#include "platform/text/Format.h"

#include <strings.h>

namespace metadata {
namespace {

constexpr const char* kFlash = "exif:Flash";

const char* TrueFalse(int v, int bit) { return (v & bit) != 0 ? "True" : "False"; }

std::optional<std::string> Field(const XmpDocument& doc, const char* field)
{
    return doc.GetStructField(xmp::kNsExif, kFlash, field);
}

bool IsTrue(const std::optional<std::string>& value) { return value && strcasecmp(value->c_str(), "True") == 0; }

// A two-bit field of the value, when the text holds a number up to 3.
int TwoBits(const std::optional<std::string>& value)
{
    std::uint64_t n = 0;
    return value && ParseUnsignedText(*value, n) && n <= 3 ? static_cast<int>(n) : 0;
}

} // namespace

void WriteFlashStruct(XmpDocument& doc, const ExifMetadataItem& flash, int& count)
{
    int v = 0;
    if (!flash.GetInt(v))
        return;
    // A plain value in the way would turn the fields into nonsense.
    const auto existing = doc.GetSimple(xmp::kNsExif, kFlash);
    if (existing && !existing->empty())
        doc.Delete(xmp::kNsExif, kFlash);
    doc.SetStructField(xmp::kNsExif, kFlash, "exif:Fired", TrueFalse(v, 0x01));
    doc.SetStructField(xmp::kNsExif, kFlash, "exif:Return",
                       (v & 0x04) != 0 ? text::Format("%u", unsigned(v >> 1) & 3u) : std::string("0"));
    doc.SetStructField(xmp::kNsExif, kFlash, "exif:Mode", text::Format("%u", unsigned(v >> 3) & 3u));
    doc.SetStructField(xmp::kNsExif, kFlash, "exif:Function", TrueFalse(v, 0x20));
    doc.SetStructField(xmp::kNsExif, kFlash, "exif:RedEyeMode", TrueFalse(v, 0x40));
    ++count;
}

std::optional<WORD> ReadXmpFlash(const XmpDocument& doc)
{
    const auto fired = Field(doc, "exif:Fired");
    const auto ret = Field(doc, "exif:Return");
    const auto mode = Field(doc, "exif:Mode");
    const auto function = Field(doc, "exif:Function");
    const auto redEye = Field(doc, "exif:RedEyeMode");
    if (!fired && !ret && !mode && !function && !redEye)
        return std::nullopt;
    int v = IsTrue(fired) ? 1 : 0;
    v += TwoBits(ret) * 2;
    v += TwoBits(mode) << 3;
    v |= IsTrue(function) ? 0x20 : 0;
    v |= IsTrue(redEye) ? 0x40 : 0;
    return static_cast<WORD>(v);
}

void ReadFlashStruct(const XmpDocument& doc, ExifMetadataItem*& list)
{
    FindOrAppendExifEntry(list, tags::Flash, TIFF_SHORT)->SetShort(ReadXmpFlash(doc).value_or(0));
}

} // namespace metadata
