#pragma once
// Single-row converters and nearest-neighbour row stretchers. Pure functions
// on caller buffers: no state, no allocation, safe on any number of threads.
// Routines marked in place may be given the same buffer for both rows.

#include "platform/types/BitmapTypes.h"

#include <cstdint>

void ConvertRowBGRAToBGR(const BYTE* source, BYTE* target, std::int32_t count);
// 5-5-5 fields shifted up without replicating high bits (31 becomes 248).
void ConvertRow555ToBGR(const BYTE* source, BYTE* target, std::int32_t count);
// In place: works from the last pixel to the first.
void ConvertRowPalette1ToBGR(const BYTE* source, BYTE* target, std::int32_t count, const RGBQUAD* palette);
void ConvertRowPalette4ToBGR(const BYTE* source, BYTE* target, std::int32_t count, const RGBQUAD* palette);
void ConvertRowPalette8ToBGR(const BYTE* source, BYTE* target, std::int32_t count, const RGBQUAD* palette);
// In place.
void ExpandRow1BitToBytes(const BYTE* source, BYTE* target, std::int32_t count, BYTE valueFor0, BYTE valueFor1);
// In place.
void ExpandRow4BitToBytes(const BYTE* source, BYTE* target, std::int32_t count);
// Values must be 0 or 1; the last partial byte is left-aligned.
void PackRowTo1Bit(const BYTE* source, BYTE* target, std::int32_t count);
// Values must be 0 to 15.
void PackRowTo4Bit(const BYTE* source, BYTE* target, std::int32_t count);

void StretchRow1Bit(const BYTE* source, std::int32_t sourceWidth, BYTE* target, std::int32_t targetWidth);
void StretchRow4Bit(const BYTE* source, std::int32_t sourceWidth, BYTE* target, std::int32_t targetWidth);
void StretchRow8Bit(const BYTE* source, std::int32_t sourceWidth, BYTE* target, std::int32_t targetWidth);
void StretchRow16Bit(const BYTE* source, std::int32_t sourceWidth, BYTE* target, std::int32_t targetWidth);
void StretchRow24Bit(const BYTE* source, std::int32_t sourceWidth, BYTE* target, std::int32_t targetWidth);
void StretchRow32Bit(const BYTE* source, std::int32_t sourceWidth, BYTE* target, std::int32_t targetWidth);
void StretchRow64Bit(const BYTE* source, std::int32_t sourceWidth, BYTE* target, std::int32_t targetWidth);
void StretchRow555To24(const BYTE* source, std::int32_t sourceWidth, BYTE* target, std::int32_t targetWidth);
// 1 for bit counts 1, 4, 8, 16, 24 and 32; 0 (nothing written) otherwise.
int StretchRow(const BYTE* source, std::int32_t sourceWidth, BYTE* target, std::int32_t targetWidth, int bits);
