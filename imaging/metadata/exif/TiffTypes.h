#pragma once
// TIFF value types and their sizes, shared by EXIF, media and maker-note entries.

#include "platform/types/WinTypes.h"

#include <array>

namespace metadata {

enum TiffType : WORD {
    TIFF_BYTE = 1,
    TIFF_ASCII = 2,
    TIFF_SHORT = 3,
    TIFF_LONG = 4,
    TIFF_RATIONAL = 5,
    TIFF_SBYTE = 6,
    TIFF_UNDEFINED = 7,
    TIFF_SSHORT = 8,
    TIFF_SLONG = 9,
    TIFF_SRATIONAL = 10,
    TIFF_FLOAT = 11,
    TIFF_DOUBLE = 12,
};

inline constexpr std::array<DWORD, 14> kTiffTypeSize = {0, 1, 1, 2, 4, 8, 1, 1, 2, 4, 8, 4, 8, 0};

constexpr bool IsValidTiffType(unsigned type) { return type >= TIFF_BYTE && type <= TIFF_DOUBLE; }
constexpr DWORD TiffTypeSize(unsigned type) { return type < kTiffTypeSize.size() ? kTiffTypeSize[type] : 0; }

// Tags of the GPS directory are held as this base plus their GPS tag number.
inline constexpr WORD kGpsTagBase = 0xB000;

} // namespace metadata
