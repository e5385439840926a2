#pragma once
// The certificate's checksum: CRC-32/MPEG-2 (polynomial 0x04C11DB7, most
// significant bit first, start 0xFFFFFFFF, no final step).

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

namespace plugins::certificate {

class CrcRegister {
public:
    void Add(const void* data, std::size_t size);
    std::uint32_t Value() const { return m_value; }
    // Eight upper-case hexadecimal digits.
    std::string Text() const { return TextOf(m_value); }
    static std::string TextOf(std::uint32_t value);
    // The value of such a text; empty when it does not read as one.
    static std::optional<std::uint32_t> FromText(const std::string& text);

private:
    std::uint32_t m_value = 0xFFFFFFFFu;
};

} // namespace plugins::certificate
