#include "plugins/certificate/CrcRegister.h"

#include <array>
#include <cstdio>

namespace plugins::certificate {

namespace {

constexpr std::array<std::uint32_t, 256> MakeTable()
{
    std::array<std::uint32_t, 256> table{};
    for (std::uint32_t i = 0; i < 256; ++i) {
        std::uint32_t value = i << 24;
        for (int bit = 0; bit < 8; ++bit)
            value = (value & 0x80000000u) ? (value << 1) ^ 0x04C11DB7u : value << 1;
        table[i] = value;
    }
    return table;
}

constexpr std::array<std::uint32_t, 256> kTable = MakeTable();

} // namespace

void CrcRegister::Add(const void* data, std::size_t size)
{
    const auto* bytes = static_cast<const std::uint8_t*>(data);
    for (std::size_t i = 0; i < size; ++i)
        m_value = (m_value << 8) ^ kTable[((m_value >> 24) ^ bytes[i]) & 0xFF];
}

std::string CrcRegister::TextOf(std::uint32_t value)
{
    char text[9];
    std::snprintf(text, sizeof text, "%08X", value);
    return text;
}

std::optional<std::uint32_t> CrcRegister::FromText(const std::string& text)
{
    unsigned value = 0;
    int used = 0;
    if (std::sscanf(text.c_str(), "%8X%n", &value, &used) != 1 || used != static_cast<int>(text.size()))
        return std::nullopt;
    return value;
}

} // namespace plugins::certificate
