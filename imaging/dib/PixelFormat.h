#pragma once
// Pixel-format codes and the header arithmetic every bitmap shares. A code is
// the bits per sample in the low five bits plus flags: 0x20 colour, 0x40 grey,
// 0x80 colour-table colour, 0x100 alpha. Sizes are computed in 64 bits so that
// headers from outside cannot overflow them.

#include "platform/types/BitmapTypes.h"

#include <cstdint>
#include <optional>

inline constexpr int PF_RGB555 = 37;
inline constexpr int PF_BGR24 = 40;
inline constexpr int PF_RGBA64 = 48;
inline constexpr int PF_GREY1 = 65;
inline constexpr int PF_GREY4 = 68;
inline constexpr int PF_GREY8 = 72;
inline constexpr int PF_GREY16 = 80;
inline constexpr int PF_PALETTE1 = 129;
inline constexpr int PF_PALETTE4 = 132;
inline constexpr int PF_PALETTE8 = 136;
inline constexpr int PF_BGRA32 = 296;

// The system's own header compression codes.
inline constexpr DWORD BI_GREY16 = 1000;
inline constexpr DWORD BI_RGB16 = 1001;
inline constexpr DWORD BI_BGRA32 = 1002;

// Largest picture side the imaging core accepts; keeps every derived size far
// from the limits of the 32-bit fields that carry it.
inline constexpr std::int64_t kMaxPictureSide = 1 << 20;

int PixelFormatOfHeader(const BITMAPINFO* info);
bool IsGreyColorTable(const BITMAPINFO* info);
// Number of colour-table entries: biClrUsed capped at 256, else 2^bits up to 8 bits.
std::uint32_t ColorTableSize(const BITMAPINFOHEADER& header);
// Row length of a standard DIB: whole 32-bit words.
std::int64_t StandardStride(std::int64_t width, int bits);
std::int32_t AlignedStride32(std::int32_t width);
bool IsSupportedBitCount(int bits);
// True for a picture the imaging core can hold: sides 1 to kMaxPictureSide
// and a bit count it knows.
bool IsValidGeometry(std::int64_t width, std::int64_t height, int bits);

// Where the parts of a packed DIB (header, colour table, rows) lie, after
// every field has been checked against the block length.
struct PackedDIBLayout {
    BITMAPINFOHEADER header;
    std::uint32_t tableEntries = 0;
    std::uint64_t tableOffset = 0;
    std::uint64_t pixelOffset = 0;
    std::int64_t stride = 0;
};

// Checks a header that arrived from outside; nothing when it is inconsistent
// with itself or larger than the block.
std::optional<PackedDIBLayout> CheckPackedDIB(const BYTE* block, std::uint64_t length);
