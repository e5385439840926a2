#pragma once
// EXIF, TIFF and GPS tag numbers that the XMP mappings name. GPS tags are the
// GPS directory's numbers plus kGpsTagBase.

#include "imaging/metadata/exif/TiffTypes.h"

namespace metadata::tags {

inline constexpr WORD Compression = 259;
inline constexpr WORD ImageDescription = 270;
inline constexpr WORD Make = 271;
inline constexpr WORD Model = 272;
inline constexpr WORD Software = 305;
inline constexpr WORD DateTime = 306;
inline constexpr WORD Artist = 315;
inline constexpr WORD Copyright = 33432;
inline constexpr WORD DateTimeOriginal = 36867;
inline constexpr WORD DateTimeDigitized = 36868;
inline constexpr WORD ShutterSpeedValue = 37377;
inline constexpr WORD ApertureValue = 37378;
inline constexpr WORD MaxApertureValue = 37381;
inline constexpr WORD Flash = 37385;
inline constexpr WORD UserComment = 37510;
inline constexpr WORD SubSecTime = 37520;
inline constexpr WORD SubSecTimeOriginal = 37521;
inline constexpr WORD SubSecTimeDigitized = 37522;

inline constexpr WORD GpsVersionId = kGpsTagBase + 0x00;
inline constexpr WORD GpsLatitudeRef = kGpsTagBase + 0x01;
inline constexpr WORD GpsLatitude = kGpsTagBase + 0x02;
inline constexpr WORD GpsLongitudeRef = kGpsTagBase + 0x03;
inline constexpr WORD GpsLongitude = kGpsTagBase + 0x04;
inline constexpr WORD GpsTimeStamp = kGpsTagBase + 0x07;
inline constexpr WORD GpsMeasureMode = kGpsTagBase + 0x0A;
inline constexpr WORD GpsDestLatitudeRef = kGpsTagBase + 0x13;
inline constexpr WORD GpsDestLatitude = kGpsTagBase + 0x14;
inline constexpr WORD GpsDestLongitudeRef = kGpsTagBase + 0x15;
inline constexpr WORD GpsDestLongitude = kGpsTagBase + 0x16;
inline constexpr WORD GpsDateStamp = kGpsTagBase + 0x1D;

} // namespace metadata::tags
