#include "imaging/metadata/xmp/XmpPropertyMap.h"

#include "imaging/metadata/iptc/IptcMetadata.h"
#include "imaging/metadata/iptc/QelMetadata.h"
#include "imaging/metadata/xmp/XmpNamespaces.h"

#include <algorithm>
#include <array>

namespace metadata {
namespace {

using namespace xmp;
using K = XmpKind;
using W = ExifXmpWrite;

constexpr LONG Iptc2(int dataset) { return IptcKey(2, dataset); }

constexpr IptcPropertyRow kIptcRows[] = {
    {Iptc2(5), kNsDc, "dc:title", K::AltLang},
    {Iptc2(7), kNsVantix, "vantix:EditStatus", K::Simple},
    {Iptc2(10), kNsPhotoshop, "photoshop:Urgency", K::Simple},
    {Iptc2(15), kNsPhotoshop, "photoshop:Category", K::Simple},
    {Iptc2(20), kNsPhotoshop, "photoshop:SupplementalCategories", K::Bag},
    {Iptc2(22), kNsVantix, "vantix:FixtureIdentifier", K::Simple},
    {Iptc2(25), kNsDc, "dc:subject", K::Bag},
    {Iptc2(30), kNsVantix, "vantix:ReleaseDate", K::Simple},
    {Iptc2(35), kNsVantix, "vantix:ReleaseTime", K::Simple},
    {Iptc2(40), kNsPhotoshop, "photoshop:Instructions", K::Simple},
    {Iptc2(65), kNsVantix, "vantix:OriginatingProgram", K::Simple},
    {Iptc2(75), kNsVantix, "vantix:ObjectCycle", K::Simple},
    {Iptc2(80), kNsDc, "dc:creator", K::Seq},
    {Iptc2(85), kNsPhotoshop, "photoshop:AuthorsPosition", K::Simple},
    {Iptc2(90), kNsPhotoshop, "photoshop:City", K::Simple},
    {Iptc2(92), kNsIptcCore, "Iptc4xmpCore:Location", K::Simple},
    {Iptc2(95), kNsPhotoshop, "photoshop:State", K::Simple},
    {Iptc2(100), kNsIptcCore, "Iptc4xmpCore:CountryCode", K::Simple},
    {Iptc2(101), kNsPhotoshop, "photoshop:Country", K::Simple},
    {Iptc2(103), kNsPhotoshop, "photoshop:TransmissionReference", K::Simple},
    {Iptc2(105), kNsPhotoshop, "photoshop:Headline", K::Simple},
    {Iptc2(110), kNsPhotoshop, "photoshop:Credit", K::Simple},
    {Iptc2(115), kNsPhotoshop, "photoshop:Source", K::Simple},
    {Iptc2(116), kNsDc, "dc:rights", K::AltLang},
    {Iptc2(120), kNsDc, "dc:description", K::AltLang},
    {Iptc2(122), kNsPhotoshop, "photoshop:CaptionWriter", K::Simple},
};

constexpr QelPropertyRow kQelRows[] = {
    {QEL_DEVELOP_SETTINGS, kNsVantix, "vantix:dpp", K::AltLang},
    {QEL_CAPTION, kNsVantix, "vantix:caption", K::Simple},
    {QEL_DATE_TIME, kNsVantix, "vantix:datetime", K::Simple},
    {QEL_AUTHOR, kNsVantix, "vantix:author", K::Simple},
    {QEL_RATING, kNsVantix, "vantix:rating", K::Simple},
    {QEL_TAGGED, kNsVantix, "vantix:tagged", K::Simple},
    {QEL_NOTES, kNsVantix, "vantix:notes", K::Simple},
    {QEL_KEYWORDS, kNsVantix, "vantix:keywords", K::Bag},
    {QEL_CATEGORIES, kNsVantix, "vantix:categories", K::Simple},
    {QEL_IMAGE_EDITED, kNsVantix, "vantix:image_edited", K::Simple},
    {QEL_RAW_SETTINGS_USED, kNsVantix, "vantix:rawrppused", K::Simple},
    {QEL_GPS_LATITUDE_EXISTS, kNsVantix, "vantix:GPSLatitudeExist", K::Simple},
    {QEL_GPS_LONGITUDE_EXISTS, kNsVantix, "vantix:GPSLongitudeExist", K::Simple},
    {QEL_COLOR_LABEL, kNsXmp, "xmp:Label", K::Simple},
    {QEL_COLLECTIONS, kNsVantix, "vantix:collections", K::Simple},
    {QEL_SNAPSHOTS, kNsVantix, "vantix:Snapshots", K::Bag},
};

constexpr std::array<LONG, 16> kQelReadOrder = {
    QEL_DEVELOP_SETTINGS, QEL_SNAPSHOTS,     QEL_CAPTION,      QEL_COLOR_LABEL,       QEL_DATE_TIME,
    QEL_AUTHOR,           QEL_RATING,        QEL_TAGGED,       QEL_NOTES,             QEL_KEYWORDS,
    QEL_CATEGORIES,       QEL_COLLECTIONS,   QEL_IMAGE_EDITED, QEL_RAW_SETTINGS_USED, QEL_GPS_LATITUDE_EXISTS,
    QEL_GPS_LONGITUDE_EXISTS,
};

// The toolkit holds tiff:ImageDescription, tiff:Copyright, tiff:Software,
// tiff:DateTime, tiff:Artist and exif:DateTimeDigitized only as aliases of the
// standard properties, and writing an alias that points into a language
// alternative corrupts it; those tags therefore name the real properties.
constexpr ExifPropertyRow kExifRows[] = {
    {270, kNsDc, "dc:description", K::AltLang, W::Text},
    {271, kNsTiff, "tiff:Make", K::Simple, W::Text},
    {272, kNsTiff, "tiff:Model", K::Simple, W::Text},
    {274, kNsTiff, "tiff:Orientation", K::Simple, W::Number},
    {282, kNsTiff, "tiff:XResolution", K::Simple, W::Number},
    {283, kNsTiff, "tiff:YResolution", K::Simple, W::Number},
    {296, kNsTiff, "tiff:ResolutionUnit", K::Simple, W::Number},
    {305, kNsXmp, "xmp:CreatorTool", K::Simple, W::Text},
    {306, kNsXmp, "xmp:ModifyDate", K::Simple, W::Special},
    {315, kNsDc, "dc:creator", K::Seq, W::Text},
    {318, kNsTiff, "tiff:WhitePoint", K::Bag, W::Array},
    {319, kNsTiff, "tiff:PrimaryChromaticities", K::Bag, W::Array},
    {529, kNsTiff, "tiff:YCbCrCoefficients", K::Bag, W::Array},
    {531, kNsTiff, "tiff:YCbCrPositioning", K::Simple, W::Number},
    {532, kNsTiff, "tiff:ReferenceBlackWhite", K::Bag, W::Array},
    {33432, kNsDc, "dc:rights", K::AltLang, W::Text},
    {33434, kNsExif, "exif:ExposureTime", K::Simple, W::Number},
    {33437, kNsExif, "exif:FNumber", K::Simple, W::Number},
    {34850, kNsExif, "exif:ExposureProgram", K::Simple, W::Number},
    {34852, kNsExif, "exif:SpectralSensitivity", K::Simple, W::Text},
    {34855, kNsExif, "exif:ISOSpeedRatings", K::Bag, W::Array},
    {36864, kNsExif, "exif:ExifVersion", K::Simple, W::Text},
    {36867, kNsExif, "exif:DateTimeOriginal", K::Simple, W::Special},
    {36868, kNsXmp, "xmp:CreateDate", K::Simple, W::Special},
    {37121, kNsExif, "exif:ComponentsConfiguration", K::Bag, W::Array},
    {37122, kNsExif, "exif:CompressedBitsPerPixel", K::Simple, W::Number},
    {37377, kNsExif, "exif:ShutterSpeedValue", K::Simple, W::Number},
    {37378, kNsExif, "exif:ApertureValue", K::Simple, W::Number},
    {37379, kNsExif, "exif:BrightnessValue", K::Simple, W::Number},
    {37380, kNsExif, "exif:ExposureBiasValue", K::Simple, W::Number},
    {37381, kNsExif, "exif:MaxApertureValue", K::Simple, W::Number},
    {37382, kNsExif, "exif:SubjectDistance", K::Simple, W::Number},
    {37383, kNsExif, "exif:MeteringMode", K::Simple, W::Number},
    {37384, kNsExif, "exif:LightSource", K::Simple, W::Number},
    {37385, kNsExif, "exif:Flash", K::Struct, W::Special},
    {37386, kNsExif, "exif:FocalLength", K::Simple, W::Number},
    {37510, kNsExif, "exif:UserComment", K::AltLang, W::Text},
    {40960, kNsExif, "exif:FlashpixVersion", K::Simple, W::Text},
    {40961, kNsExif, "exif:ColorSpace", K::Simple, W::Number},
    {40962, kNsExif, "exif:PixelXDimension", K::Simple, W::Number},
    {40963, kNsExif, "exif:PixelYDimension", K::Simple, W::Number},
    {40964, kNsExif, "exif:RelatedSoundFile", K::Simple, W::Text},
    {41483, kNsExif, "exif:FlashEnergy", K::Simple, W::Number},
    {41486, kNsExif, "exif:FocalPlaneXResolution", K::Simple, W::Number},
    {41487, kNsExif, "exif:FocalPlaneYResolution", K::Simple, W::Number},
    {41488, kNsExif, "exif:FocalPlaneResolutionUnit", K::Simple, W::Number},
    {41492, kNsExif, "exif:SubjectLocation", K::Bag, W::Array},
    {41493, kNsExif, "exif:ExposureIndex", K::Simple, W::Number},
    {41495, kNsExif, "exif:SensingMethod", K::Simple, W::Number},
    {41728, kNsExif, "exif:FileSource", K::Simple, W::Number},
    {41729, kNsExif, "exif:SceneType", K::Simple, W::Number},
    {37396, kNsExif, "exif:SubjectArea", K::Bag, W::Array},
    {41985, kNsExif, "exif:CustomRendered", K::Simple, W::Number},
    {41986, kNsExif, "exif:ExposureMode", K::Simple, W::Number},
    {41987, kNsExif, "exif:WhiteBalance", K::Simple, W::Number},
    {41988, kNsExif, "exif:DigitalZoomRatio", K::Simple, W::Number},
    // Not the standard name, but the one every file we ever wrote carries.
    {41989, kNsExif, "exif:FocalLengthIn35mmFormat", K::Simple, W::Number},
    {41990, kNsExif, "exif:SceneCaptureType", K::Simple, W::Number},
    {41991, kNsExif, "exif:GainControl", K::Simple, W::Number},
    {41992, kNsExif, "exif:Contrast", K::Simple, W::Number},
    {41993, kNsExif, "exif:Saturation", K::Simple, W::Number},
    {41994, kNsExif, "exif:Sharpness", K::Simple, W::Number},
    {41995, kNsExif, "exif:DeviceSettingDescription", K::Simple, W::Number},
    {41996, kNsExif, "exif:SubjectDistanceRange", K::Simple, W::Number},
    {42016, kNsExif, "exif:ImageUniqueID", K::Simple, W::Text},
    {0xB000, kNsExif, "exif:GPSVersionID", K::Simple, W::Special},
    {0xB002, kNsExif, "exif:GPSLatitude", K::Simple, W::Special},
    {0xB004, kNsExif, "exif:GPSLongitude", K::Simple, W::Special},
    {0xB005, kNsExif, "exif:GPSAltitudeRef", K::Simple, W::Number},
    {0xB006, kNsExif, "exif:GPSAltitude", K::Simple, W::Number},
    {0xB007, kNsExif, "exif:GPSTimeStamp", K::Simple, W::Special},
    {0xB008, kNsExif, "exif:GPSSatellites", K::Simple, W::Text},
    {0xB009, kNsExif, "exif:GPSStatus", K::Simple, W::Text},
    {0xB00A, kNsExif, "exif:GPSMeasureMode", K::Simple, W::Text},
    {0xB00B, kNsExif, "exif:GPSDOP", K::Simple, W::Number},
    {0xB00C, kNsExif, "exif:GPSSpeedRef", K::Simple, W::Text},
    {0xB00D, kNsExif, "exif:GPSSpeed", K::Simple, W::Number},
    {0xB00E, kNsExif, "exif:GPSTrackRef", K::Simple, W::Text},
    {0xB00F, kNsExif, "exif:GPSTrack", K::Simple, W::Number},
    {0xB010, kNsExif, "exif:GPSImgDirectionRef", K::Simple, W::Text},
    {0xB011, kNsExif, "exif:GPSImgDirection", K::Simple, W::Number},
    {0xB012, kNsExif, "exif:GPSMapDatum", K::Simple, W::Text},
    {0xB014, kNsExif, "exif:GPSDestLatitude", K::Simple, W::Special},
    {0xB016, kNsExif, "exif:GPSDestLongitude", K::Simple, W::Special},
    {0xB017, kNsExif, "exif:GPSDestBearingRef", K::Simple, W::Text},
    {0xB018, kNsExif, "exif:GPSDestBearing", K::Simple, W::Number},
    {0xB019, kNsExif, "exif:GPSDestDistanceRef", K::Simple, W::Text},
    {0xB01A, kNsExif, "exif:GPSDestDistance", K::Simple, W::Number},
    {0xB01B, kNsExif, "exif:GPSProcessingMethod", K::Simple, W::Text},
    {0xB01C, kNsExif, "exif:GPSAreaInformation", K::Simple, W::Text},
    {0xB01E, kNsExif, "exif:GPSDifferential", K::Simple, W::Number},
    {259, kNsTiff, "tiff:Compression", K::Simple, W::Number},
};

template <class Row, class Key, std::size_t N>
const Row* FindRow(const Row (&rows)[N], Key Row::*member, Key key)
{
    const auto it = std::find_if(std::begin(rows), std::end(rows), [&](const Row& r) { return r.*member == key; });
    return it == std::end(rows) ? nullptr : &*it;
}

} // namespace

const IptcPropertyRow* FindIptcPropertyRow(LONG key) { return FindRow(kIptcRows, &IptcPropertyRow::key, key); }
const QelPropertyRow* FindQelPropertyRow(LONG field) { return FindRow(kQelRows, &QelPropertyRow::field, field); }
const ExifPropertyRow* FindExifPropertyRow(WORD tag) { return FindRow(kExifRows, &ExifPropertyRow::tag, tag); }

std::span<const LONG> QelReadOrder() { return kQelReadOrder; }

} // namespace metadata
