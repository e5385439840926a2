#include "imaging/swap/SwapFileHeader.h"

#include "imaging/dib/PixelFormat.h"

#include <limits>
#include <string>

namespace {

constexpr char16_t kSeparator = u';';

void AppendNumber(std::vector<std::uint8_t>& out, std::int64_t value)
{
    for (char c : std::to_string(value)) {
        out.push_back(static_cast<std::uint8_t>(c));
        out.push_back(0);
    }
    out.push_back(static_cast<std::uint8_t>(kSeparator));
    out.push_back(0);
}

// One field: decimal digits up to a semicolon, no sign, no overflow of int32.
std::optional<std::int32_t> ReadField(std::span<const std::uint8_t> file, std::uint64_t& position)
{
    std::int64_t value = 0;
    bool digits = false;
    while (position + 1 < file.size()) {
        const char16_t c = static_cast<char16_t>(file[position] | file[position + 1] << 8);
        position += 2;
        if (c == kSeparator)
            return digits ? std::optional<std::int32_t>(static_cast<std::int32_t>(value)) : std::nullopt;
        if (c < u'0' || c > u'9')
            return std::nullopt;
        value = value * 10 + (c - u'0');
        if (value > std::numeric_limits<std::int32_t>::max())
            return std::nullopt;
        digits = true;
    }
    return std::nullopt;
}

bool IsParkableBitCount(int bits)
{
    return bits == 8 || bits == 16 || bits == 24 || bits == 32 || bits == 64;
}

} // namespace

std::vector<std::uint8_t> FormatSwapFileHeader(const SwapFileHeader& header)
{
    std::vector<std::uint8_t> out;
    AppendNumber(out, header.width);
    AppendNumber(out, header.height);
    AppendNumber(out, header.bits);
    AppendNumber(out, header.stride);
    return out;
}

std::optional<SwapFileHeader> ParseSwapFileHeader(std::span<const std::uint8_t> file)
{
    std::uint64_t position = 0;
    std::int32_t fields[4];
    for (std::int32_t& field : fields) {
        const auto value = ReadField(file, position);
        if (!value)
            return std::nullopt;
        field = *value;
    }
    SwapFileHeader header{fields[0], fields[1], fields[2], fields[3], position};
    if (!IsParkableBitCount(header.bits) || !IsValidGeometry(header.width, header.height, header.bits))
        return std::nullopt;
    const std::int64_t packedRow = (std::int64_t(header.width) * header.bits + 7) / 8;
    if (header.stride < packedRow)
        return std::nullopt;
    const std::uint64_t rows = std::uint64_t(header.height) * std::uint64_t(header.stride);
    if (rows > file.size() - header.length)
        return std::nullopt;
    return header;
}
