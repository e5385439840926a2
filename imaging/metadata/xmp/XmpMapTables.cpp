#include "imaging/metadata/xmp/XmpMapTables.h"

#include "imaging/metadata/exif/TiffTypes.h"
#include "imaging/metadata/iptc/IptcMetadata.h"
#include "imaging/metadata/xmp/XmpNamespaces.h"

#include <algorithm>

namespace metadata {
namespace {

using namespace xmp;

constexpr DWORD Key(int record, int dataset) { return static_cast<DWORD>(IptcKey(record, dataset)); }

// Several tags share one property: a coordinate and its reference letter, the
// GPS time and date, and each date with its sub-seconds.
constexpr ExifXmpMapEntry kExifXmpMap[] = {
    {0x0103, TIFF_SHORT, true, kNsTiff, "tiff:Compression", nullptr, nullptr, false, false},
    {0x010E, TIFF_ASCII, false, kNsDc, "dc:description", kNsTiff, "tiff:ImageDescription", false, true},
    {0x010F, TIFF_ASCII, true, kNsTiff, "tiff:Make", nullptr, nullptr, false, false},
    {0x0110, TIFF_ASCII, true, kNsTiff, "tiff:Model", nullptr, nullptr, false, false},
    {0x0112, TIFF_SHORT, true, kNsTiff, "tiff:Orientation", nullptr, nullptr, false, false},
    {0x011A, TIFF_RATIONAL, true, kNsTiff, "tiff:XResolution", nullptr, nullptr, false, false},
    {0x011B, TIFF_RATIONAL, true, kNsTiff, "tiff:YResolution", nullptr, nullptr, false, false},
    {0x0128, TIFF_SHORT, true, kNsTiff, "tiff:ResolutionUnit", nullptr, nullptr, false, false},
    {0x0131, TIFF_ASCII, true, kNsXmp, "xmp:CreatorTool", kNsTiff, "tiff:Software", false, false},
    {0x0132, TIFF_ASCII, false, kNsXmp, "xmp:ModifyDate", kNsTiff, "tiff:DateTime", false, false},
    {0x013B, TIFF_ASCII, false, kNsDc, "dc:creator", kNsTiff, "tiff:Artist", true, false},
    {0x013E, TIFF_RATIONAL, true, kNsTiff, "tiff:WhitePoint", nullptr, nullptr, true, false},
    {0x013F, TIFF_RATIONAL, true, kNsTiff, "tiff:PrimaryChromaticities", nullptr, nullptr, true, false},
    {0x0211, TIFF_RATIONAL, true, kNsTiff, "tiff:YCbCrCoefficients", nullptr, nullptr, true, false},
    {0x0213, TIFF_SHORT, true, kNsTiff, "tiff:YCbCrPositioning", nullptr, nullptr, false, false},
    {0x0214, TIFF_RATIONAL, true, kNsTiff, "tiff:ReferenceBlackWhite", nullptr, nullptr, true, false},
    {0x8298, TIFF_ASCII, false, kNsDc, "dc:rights", kNsTiff, "tiff:Copyright", false, true},
    {0x829A, TIFF_RATIONAL, true, kNsExif, "exif:ExposureTime", nullptr, nullptr, false, false},
    {0x829D, TIFF_RATIONAL, true, kNsExif, "exif:FNumber", nullptr, nullptr, false, false},
    {0x8822, TIFF_SHORT, true, kNsExif, "exif:ExposureProgram", nullptr, nullptr, false, false},
    {0x8824, TIFF_ASCII, true, kNsExif, "exif:SpectralSensitivity", nullptr, nullptr, false, false},
    {0x8827, TIFF_SHORT, true, kNsExif, "exif:ISOSpeedRatings", nullptr, nullptr, true, false},
    {0x9000, TIFF_ASCII, true, kNsExif, "exif:ExifVersion", nullptr, nullptr, false, false},
    {0x9003, TIFF_ASCII, false, kNsExif, "exif:DateTimeOriginal", kNsPhotoshop, "photoshop:DateCreated", false, false},
    {0x9004, TIFF_ASCII, false, kNsExif, "exif:DateTimeDigitized", kNsXmp, "xmp:CreateDate", false, false},
    {0x9101, TIFF_UNDEFINED, true, kNsExif, "exif:ComponentsConfiguration", nullptr, nullptr, true, false},
    {0x9102, TIFF_RATIONAL, true, kNsExif, "exif:CompressedBitsPerPixel", nullptr, nullptr, false, false},
    {0x9201, TIFF_RATIONAL, true, kNsExif, "exif:ShutterSpeedValue", nullptr, nullptr, false, false},
    {0x9202, TIFF_RATIONAL, true, kNsExif, "exif:ApertureValue", nullptr, nullptr, false, false},
    {0x9203, TIFF_RATIONAL, true, kNsExif, "exif:BrightnessValue", nullptr, nullptr, false, false},
    {0x9204, TIFF_RATIONAL, true, kNsExif, "exif:ExposureBiasValue", nullptr, nullptr, false, false},
    {0x9205, TIFF_RATIONAL, true, kNsExif, "exif:MaxApertureValue", nullptr, nullptr, false, false},
    {0x9206, TIFF_RATIONAL, true, kNsExif, "exif:SubjectDistance", nullptr, nullptr, false, false},
    {0x9207, TIFF_SHORT, true, kNsExif, "exif:MeteringMode", nullptr, nullptr, false, false},
    {0x9208, TIFF_SHORT, true, kNsExif, "exif:LightSource", nullptr, nullptr, false, false},
    {0x9209, TIFF_SHORT, true, kNsExif, "exif:Flash", nullptr, nullptr, false, false},
    {0x920A, TIFF_RATIONAL, true, kNsExif, "exif:FocalLength", nullptr, nullptr, false, false},
    {0x9214, TIFF_SHORT, true, kNsExif, "exif:SubjectArea", nullptr, nullptr, true, false},
    {0x9286, TIFF_UNDEFINED, true, kNsExif, "exif:UserComment", nullptr, nullptr, false, true},
    {0x9290, TIFF_ASCII, false, kNsXmp, "xmp:ModifyDate", kNsTiff, "tiff:DateTime", false, false},
    {0x9291, TIFF_ASCII, false, kNsExif, "exif:DateTimeOriginal", kNsPhotoshop, "photoshop:DateCreated", false, false},
    {0x9292, TIFF_ASCII, false, kNsExif, "exif:DateTimeDigitized", kNsXmp, "xmp:CreateDate", false, false},
    {0xA000, TIFF_ASCII, true, kNsExif, "exif:FlashpixVersion", nullptr, nullptr, false, false},
    {0xA001, TIFF_SHORT, true, kNsExif, "exif:ColorSpace", nullptr, nullptr, false, false},
    {0xA002, TIFF_LONG, true, kNsExif, "exif:PixelXDimension", nullptr, nullptr, false, false},
    {0xA003, TIFF_LONG, true, kNsExif, "exif:PixelYDimension", nullptr, nullptr, false, false},
    {0xA004, TIFF_ASCII, true, kNsExif, "exif:RelatedSoundFile", nullptr, nullptr, false, false},
    {0xA20B, TIFF_RATIONAL, true, kNsExif, "exif:FlashEnergy", nullptr, nullptr, false, false},
    {0xA20E, TIFF_RATIONAL, true, kNsExif, "exif:FocalPlaneXResolution", nullptr, nullptr, false, false},
    {0xA20F, TIFF_RATIONAL, true, kNsExif, "exif:FocalPlaneYResolution", nullptr, nullptr, false, false},
    {0xA210, TIFF_SHORT, true, kNsExif, "exif:FocalPlaneResolutionUnit", nullptr, nullptr, false, false},
    {0xA214, TIFF_LONG, true, kNsExif, "exif:SubjectLocation", nullptr, nullptr, true, false},
    {0xA215, TIFF_RATIONAL, true, kNsExif, "exif:ExposureIndex", nullptr, nullptr, false, false},
    {0xA217, TIFF_SHORT, true, kNsExif, "exif:SensingMethod", nullptr, nullptr, false, false},
    {0xA300, TIFF_UNDEFINED, true, kNsExif, "exif:FileSource", nullptr, nullptr, false, false},
    {0xA301, TIFF_UNDEFINED, true, kNsExif, "exif:SceneType", nullptr, nullptr, false, false},
    {0xA401, TIFF_SHORT, true, kNsExif, "exif:CustomRendered", nullptr, nullptr, false, false},
    {0xA402, TIFF_SHORT, true, kNsExif, "exif:ExposureMode", nullptr, nullptr, false, false},
    {0xA403, TIFF_SHORT, true, kNsExif, "exif:WhiteBalance", nullptr, nullptr, false, false},
    {0xA404, TIFF_RATIONAL, true, kNsExif, "exif:DigitalZoomRatio", nullptr, nullptr, false, false},
    {0xA405, TIFF_SHORT, true, kNsExif, "exif:FocalLengthIn35mmFormat", nullptr, nullptr, false, false},
    {0xA406, TIFF_SHORT, true, kNsExif, "exif:SceneCaptureType", nullptr, nullptr, false, false},
    {0xA407, TIFF_SHORT, true, kNsExif, "exif:GainControl", nullptr, nullptr, false, false},
    {0xA408, TIFF_SHORT, true, kNsExif, "exif:Contrast", nullptr, nullptr, false, false},
    {0xA409, TIFF_SHORT, true, kNsExif, "exif:Saturation", nullptr, nullptr, false, false},
    {0xA40A, TIFF_SHORT, true, kNsExif, "exif:Sharpness", nullptr, nullptr, false, false},
    {0xA40B, TIFF_SHORT, true, kNsExif, "exif:DeviceSettingDescription", nullptr, nullptr, false, false},
    {0xA40C, TIFF_SHORT, true, kNsExif, "exif:SubjectDistanceRange", nullptr, nullptr, false, false},
    {0xA420, TIFF_ASCII, true, kNsExif, "exif:ImageUniqueID", nullptr, nullptr, false, false},
    {0xA431, TIFF_ASCII, true, kNsExifAux, "aux:SerialNumber", nullptr, nullptr, false, false},
    {0xA434, TIFF_ASCII, true, kNsExifAux, "aux:Lens", nullptr, nullptr, false, false},
    {0xB000, TIFF_BYTE, false, kNsExif, "exif:GPSVersionID", nullptr, nullptr, false, false},
    {0xB001, TIFF_ASCII, false, kNsExif, "exif:GPSLatitude", nullptr, nullptr, false, false},
    {0xB002, TIFF_RATIONAL, false, kNsExif, "exif:GPSLatitude", nullptr, nullptr, false, false},
    {0xB003, TIFF_ASCII, false, kNsExif, "exif:GPSLongitude", nullptr, nullptr, false, false},
    {0xB004, TIFF_RATIONAL, false, kNsExif, "exif:GPSLongitude", nullptr, nullptr, false, false},
    {0xB005, TIFF_BYTE, false, kNsExif, "exif:GPSAltitudeRef", nullptr, nullptr, false, false},
    {0xB006, TIFF_RATIONAL, false, kNsExif, "exif:GPSAltitude", nullptr, nullptr, false, false},
    {0xB007, TIFF_RATIONAL, false, kNsExif, "exif:GPSTimeStamp", nullptr, nullptr, false, false},
    {0xB008, TIFF_ASCII, false, kNsExif, "exif:GPSSatellites", nullptr, nullptr, false, false},
    {0xB009, TIFF_ASCII, false, kNsExif, "exif:GPSStatus", nullptr, nullptr, false, false},
    {0xB00A, TIFF_ASCII, false, kNsExif, "exif:GPSMeasureMode", nullptr, nullptr, false, false},
    {0xB00B, TIFF_RATIONAL, false, kNsExif, "exif:GPSDOP", nullptr, nullptr, false, false},
    {0xB00C, TIFF_ASCII, false, kNsExif, "exif:GPSSpeedRef", nullptr, nullptr, false, false},
    {0xB00D, TIFF_RATIONAL, false, kNsExif, "exif:GPSSpeed", nullptr, nullptr, false, false},
    {0xB00E, TIFF_ASCII, false, kNsExif, "exif:GPSTrackRef", nullptr, nullptr, false, false},
    {0xB00F, TIFF_RATIONAL, false, kNsExif, "exif:GPSTrack", nullptr, nullptr, false, false},
    {0xB010, TIFF_ASCII, false, kNsExif, "exif:GPSImgDirectionRef", nullptr, nullptr, false, false},
    {0xB011, TIFF_RATIONAL, false, kNsExif, "exif:GPSImgDirection", nullptr, nullptr, false, false},
    {0xB012, TIFF_ASCII, false, kNsExif, "exif:GPSMapDatum", nullptr, nullptr, false, false},
    {0xB013, TIFF_ASCII, false, kNsExif, "exif:GPSDestLatitude", nullptr, nullptr, false, false},
    {0xB014, TIFF_RATIONAL, false, kNsExif, "exif:GPSDestLatitude", nullptr, nullptr, false, false},
    {0xB015, TIFF_ASCII, false, kNsExif, "exif:GPSDestLongitude", nullptr, nullptr, false, false},
    {0xB016, TIFF_RATIONAL, false, kNsExif, "exif:GPSDestLongitude", nullptr, nullptr, false, false},
    {0xB017, TIFF_ASCII, false, kNsExif, "exif:GPSDestBearingRef", nullptr, nullptr, false, false},
    {0xB018, TIFF_RATIONAL, false, kNsExif, "exif:GPSDestBearing", nullptr, nullptr, false, false},
    {0xB019, TIFF_ASCII, false, kNsExif, "exif:GPSDestDistanceRef", nullptr, nullptr, false, false},
    {0xB01A, TIFF_RATIONAL, false, kNsExif, "exif:GPSDestDistance", nullptr, nullptr, false, false},
    {0xB01B, TIFF_ASCII, false, kNsExif, "exif:GPSProcessingMethod", nullptr, nullptr, false, false},
    {0xB01C, TIFF_ASCII, false, kNsExif, "exif:GPSAreaInformation", nullptr, nullptr, false, false},
    {0xB01D, TIFF_ASCII, false, kNsExif, "exif:GPSTimeStamp", nullptr, nullptr, false, false},
    {0xB01E, TIFF_SHORT, false, kNsExif, "exif:GPSDifferential", nullptr, nullptr, false, false},
};

constexpr IptcXmpMapEntry kIptcXmpMap[] = {
    {Key(99, 1), false, false, kNsIptcCore, "Iptc4xmpCore:Scene", true, false},
    {Key(99, 2), false, false, kNsXmpRights, "xmpRights:UsageTerms", false, true},
    {Key(99, 3), false, true, kNsIptcCore, "Iptc4xmpCore:CiAdrExtadr", false, false},
    {Key(2, 4), true, false, kNsIptcCore, "Iptc4xmpCore:IntellectualGenre", false, false},
    {Key(99, 4), false, true, kNsIptcCore, "Iptc4xmpCore:CiAdrCity", false, false},
    {Key(2, 5), true, false, kNsDc, "dc:title", false, true},
    {Key(99, 5), false, true, kNsIptcCore, "Iptc4xmpCore:CiAdrCtry", false, false},
    {Key(99, 6), false, true, kNsIptcCore, "Iptc4xmpCore:CiEmailWork", false, false},
    {Key(2, 7), true, false, kNsVantix, "vantix:EditStatus", false, false},
    {Key(99, 7), false, true, kNsIptcCore, "Iptc4xmpCore:CiTelWork", false, false},
    {Key(99, 8), false, true, kNsIptcCore, "Iptc4xmpCore:CiAdrPcode", false, false},
    {Key(99, 9), false, true, kNsIptcCore, "Iptc4xmpCore:CiAdrRegion", false, false},
    {Key(2, 10), true, false, kNsPhotoshop, "photoshop:Urgency", false, false},
    {Key(99, 10), false, true, kNsIptcCore, "Iptc4xmpCore:CiUrlWork", false, false},
    {Key(2, 12), true, false, kNsIptcCore, "Iptc4xmpCore:SubjectCode", true, false},
    {Key(2, 15), true, false, kNsPhotoshop, "photoshop:Category", false, false},
    {Key(2, 20), true, false, kNsPhotoshop, "photoshop:SupplementalCategories", true, false},
    {Key(2, 22), true, false, kNsVantix, "vantix:FixtureIdentifier", false, false},
    {Key(2, 25), true, false, kNsDc, "dc:subject", true, false},
    {Key(2, 30), true, false, kNsVantix, "vantix:ReleaseDate", false, false},
    {Key(2, 35), true, false, kNsVantix, "vantix:ReleaseTime", false, false},
    {Key(2, 40), true, false, kNsPhotoshop, "photoshop:Instructions", false, false},
    {Key(2, 55), true, false, kNsPhotoshop, "photoshop:DateCreated", false, false},
    {Key(2, 60), true, false, kNsPhotoshop, "photoshop:DateCreated", false, false},
    {Key(2, 62), true, false, kNsXmp, "xmp:CreateDate", false, false},
    {Key(2, 63), true, false, kNsXmp, "xmp:CreateDate", false, false},
    {Key(2, 65), true, false, kNsVantix, "vantix:OriginatingProgram", false, false},
    {Key(2, 75), true, false, kNsVantix, "vantix:ObjectCycle", false, false},
    {Key(2, 80), true, false, kNsDc, "dc:creator", true, false},
    {Key(2, 85), true, false, kNsPhotoshop, "photoshop:AuthorsPosition", false, false},
    {Key(2, 90), true, false, kNsPhotoshop, "photoshop:City", false, false},
    {Key(2, 92), true, false, kNsIptcCore, "Iptc4xmpCore:Location", false, false},
    {Key(2, 95), true, false, kNsPhotoshop, "photoshop:State", false, false},
    {Key(2, 100), true, false, kNsIptcCore, "Iptc4xmpCore:CountryCode", false, false},
    {Key(2, 101), true, false, kNsPhotoshop, "photoshop:Country", false, false},
    {Key(2, 103), true, false, kNsPhotoshop, "photoshop:TransmissionReference", false, false},
    {Key(2, 105), true, false, kNsPhotoshop, "photoshop:Headline", false, false},
    {Key(2, 110), true, false, kNsPhotoshop, "photoshop:Credit", false, false},
    {Key(2, 115), true, false, kNsPhotoshop, "photoshop:Source", false, false},
    {Key(2, 116), true, false, kNsDc, "dc:rights", false, true},
    {Key(2, 120), true, false, kNsDc, "dc:description", false, true},
    {Key(2, 122), true, false, kNsPhotoshop, "photoshop:CaptionWriter", false, false},
};

constexpr const char* kCreatorContactInfo = "Iptc4xmpCore:CreatorContactInfo";

constexpr IptcXmpStructEntry kIptcXmpStructs[] = {
    {Key(99, 3), kNsIptcCore, kCreatorContactInfo}, {Key(99, 4), kNsIptcCore, kCreatorContactInfo},
    {Key(99, 5), kNsIptcCore, kCreatorContactInfo}, {Key(99, 6), kNsIptcCore, kCreatorContactInfo},
    {Key(99, 7), kNsIptcCore, kCreatorContactInfo}, {Key(99, 8), kNsIptcCore, kCreatorContactInfo},
    {Key(99, 9), kNsIptcCore, kCreatorContactInfo}, {Key(99, 10), kNsIptcCore, kCreatorContactInfo},
};

constexpr QelXmpMapEntry kQelXmpMap[] = {
    {1, kNsVantix, "vantix:dpp", kNsVantix, "vantix:rpp", false, true},
    {2, kNsVantix, "vantix:caption", nullptr, nullptr, false, false},
    {3, kNsVantix, "vantix:datetime", nullptr, nullptr, false, false},
    {4, kNsVantix, "vantix:author", nullptr, nullptr, false, false},
    {5, kNsXmp, "xmp:Rating", kNsVantix, "vantix:rating", false, false},
    {6, kNsVantix, "vantix:tagged", nullptr, nullptr, false, false},
    {7, kNsVantix, "vantix:notes", nullptr, nullptr, false, false},
    {8, kNsVantix, "vantix:keywords", nullptr, nullptr, true, false},
    {9, kNsVantix, "vantix:categories", nullptr, nullptr, false, false},
    {10, kNsVantix, "vantix:image_edited", nullptr, nullptr, false, false},
    {11, kNsVantix, "vantix:rawrppused", nullptr, nullptr, false, false},
    {12, kNsVantix, "vantix:GPSLatitudeExist", nullptr, nullptr, false, false},
    {13, kNsVantix, "vantix:GPSLongitudeExist", nullptr, nullptr, false, false},
    {14, kNsXmp, "xmp:Label", nullptr, nullptr, false, false},
    {15, kNsVantix, "vantix:collections", nullptr, nullptr, false, false},
    {16, kNsVantix, "vantix:Snapshots", nullptr, nullptr, true, false},
};

constexpr ExifIptcPair kExifIptcPairs[] = {
    {270, 0, Key(2, 120), 0},
    {33432, 0, Key(2, 116), 0},
    {315, 0, Key(2, 80), 0},
    {36867, 37521, Key(2, 55), Key(2, 60)},
    {36868, 37522, Key(2, 62), Key(2, 63)},
};

template <class Row, class K>
constexpr bool Ascending(const Row* rows, std::size_t n, K Row::*key)
{
    for (std::size_t i = 1; i < n; ++i)
        if (!(rows[i - 1].*key < rows[i].*key))
            return false;
    return true;
}
static_assert(Ascending(kExifXmpMap, std::size(kExifXmpMap), &ExifXmpMapEntry::tag));
static_assert(Ascending(kIptcXmpMap, std::size(kIptcXmpMap), &IptcXmpMapEntry::key));
static_assert(Ascending(kQelXmpMap, std::size(kQelXmpMap), &QelXmpMapEntry::id));
static_assert(std::size(kExifXmpMap) == 102 && std::size(kIptcXmpMap) == 42 && std::size(kQelXmpMap) == 16);

template <class Row, class K, std::size_t N>
const Row* Search(const Row (&rows)[N], K Row::*member, K key)
{
    const auto it = std::lower_bound(std::begin(rows), std::end(rows), key,
                                     [member](const Row& r, K k) { return r.*member < k; });
    return it != std::end(rows) && (*it).*member == key ? &*it : nullptr;
}

std::optional<XmpRowValue> ReadProperty(const XmpDocument& xmp, const char* ns, const char* path, bool isArray,
                                        bool isAltLang)
{
    XmpRowValue value;
    if (isArray) {
        auto list = xmp.GetArray(ns, path);
        if (!list)
            return std::nullopt;
        value.list = std::move(*list);
        return value;
    }
    auto text = isAltLang ? xmp.GetAltDefault(ns, path) : xmp.GetSimple(ns, path);
    if (!text)
        return std::nullopt;
    value.text = std::move(*text);
    return value;
}

void DeleteIfPresent(XmpDocument& xmp, const char* ns, const char* path)
{
    if (ns != nullptr && path != nullptr && xmp.Exists(ns, path))
        xmp.Delete(ns, path);
}

} // namespace

std::span<const ExifXmpMapEntry> ExifXmpMap() { return kExifXmpMap; }
std::span<const IptcXmpMapEntry> IptcXmpMap() { return kIptcXmpMap; }
std::span<const QelXmpMapEntry> QelXmpMap() { return kQelXmpMap; }
std::span<const ExifIptcPair> ExifIptcPairs() { return kExifIptcPairs; }

const ExifXmpMapEntry* FindExifXmpEntry(WORD tag) { return Search(kExifXmpMap, &ExifXmpMapEntry::tag, tag); }
const IptcXmpMapEntry* FindIptcXmpEntry(DWORD key) { return Search(kIptcXmpMap, &IptcXmpMapEntry::key, key); }
const QelXmpMapEntry* FindQelXmpEntry(LONG id) { return Search(kQelXmpMap, &QelXmpMapEntry::id, id); }

const IptcXmpStructEntry* FindIptcXmpStruct(DWORD key)
{
    const auto it = std::find_if(std::begin(kIptcXmpStructs), std::end(kIptcXmpStructs),
                                 [key](const IptcXmpStructEntry& r) { return r.key == key; });
    return it == std::end(kIptcXmpStructs) ? nullptr : &*it;
}

const ExifIptcPair* FindPairByExifTag(WORD tag)
{
    for (const ExifIptcPair& p : kExifIptcPairs)
        if (p.exifTag == tag || (p.exifTag2 != 0 && p.exifTag2 == tag))
            return &p;
    return nullptr;
}

const ExifIptcPair* FindPairByIptcKey(DWORD key)
{
    for (const ExifIptcPair& p : kExifIptcPairs)
        if (p.iptcKey == key || (p.iptcKey2 != 0 && p.iptcKey2 == key))
            return &p;
    return nullptr;
}

std::optional<XmpRowValue> ReadXmpForExifEntry(const ExifXmpMapEntry& row, const XmpDocument& xmp)
{
    if (auto value = ReadProperty(xmp, row.ns, row.path, row.isArray, row.isAltLang))
        return value;
    if (row.ns2 == nullptr || row.path2 == nullptr)
        return std::nullopt;
    return ReadProperty(xmp, row.ns2, row.path2, false, row.isAltLang);
}

std::optional<XmpRowValue> ReadXmpForIptcEntry(const IptcXmpMapEntry& row, const XmpDocument& xmp)
{
    if (row.isStructField) {
        const IptcXmpStructEntry* s = FindIptcXmpStruct(row.key);
        if (s == nullptr)
            return std::nullopt;
        auto text = xmp.GetStructField(s->ns, s->path, row.path);
        if (!text)
            return std::nullopt;
        return XmpRowValue{std::move(*text), {}};
    }
    return ReadProperty(xmp, row.ns, row.path, row.isArray, row.isAltLang);
}

void RemoveXmpForEntry(const ExifXmpMapEntry& row, XmpDocument& xmp)
{
    DeleteIfPresent(xmp, row.ns, row.path);
    DeleteIfPresent(xmp, row.ns2, row.path2);
}

void RemoveXmpForEntry(const IptcXmpMapEntry& row, XmpDocument& xmp)
{
    const IptcXmpStructEntry* s = row.isStructField ? FindIptcXmpStruct(row.key) : nullptr;
    if (s != nullptr)
        DeleteIfPresent(xmp, s->ns, s->path);
    else
        DeleteIfPresent(xmp, row.ns, row.path);
}

void RemoveXmpForEntry(const QelXmpMapEntry& row, XmpDocument& xmp)
{
    DeleteIfPresent(xmp, row.ns, row.name);
    DeleteIfPresent(xmp, row.ns2, row.name2);
}

} // namespace metadata
