#pragma once
// The text header of a parked bitmap: four decimal numbers, each ended by a
// semicolon, in UTF-16LE.

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

struct SwapFileHeader {
    std::int32_t width = 0;
    std::int32_t height = 0;
    int bits = 0;
    std::int32_t stride = 0;
    // Bytes of header text; the rows start here.
    std::uint64_t length = 0;
};

std::vector<std::uint8_t> FormatSwapFileHeader(const SwapFileHeader& header);
// Parses and checks the header at the start of a whole file: known bit count,
// sides the imaging core can hold, a stride that holds a packed row, and a
// file long enough for every row. nullopt otherwise.
std::optional<SwapFileHeader> ParseSwapFileHeader(std::span<const std::uint8_t> file);
