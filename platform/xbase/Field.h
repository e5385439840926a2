#pragma once
// One column of a table as its descriptor declares it.

#include <cstdint>
#include <string>

namespace xb {

// Column attributes beyond the type, as the descriptor's flag byte carries them.
namespace fieldflag {
constexpr std::uint8_t kBinary = 0x04;
constexpr std::uint8_t kAutoId = 0x0C;    // value given by the table on append
constexpr std::uint8_t kAutoStamp = 0x40; // refreshed on every write
} // namespace fieldflag

struct FieldInfo {
    std::string name;          // upper case, at most 10 bytes
    char type = 'C';
    std::uint8_t length = 0;
    std::uint8_t decimals = 0;
    std::uint8_t flags = 0;
    std::uint32_t offset = 0;  // within the record, after the deletion mark

    bool autoId() const noexcept { return (flags & fieldflag::kAutoId) == fieldflag::kAutoId; }
    bool autoStamp() const noexcept { return (flags & fieldflag::kAutoStamp) != 0; }
    bool isMemo() const noexcept { return type == 'M' || type == 'X'; }
    bool isDateTime() const noexcept { return type == 'T' || type == '7' || type == 'D'; }
    bool isCharacter() const noexcept { return type == 'C'; }
    // Types this engine writes; the others are read from older files only.
    bool writable() const noexcept;
};

// A column as a creator declares it; the length is fixed by the type where the
// type has one.
FieldInfo MakeField(const std::string& name, char type, int length = 0, int decimals = 0,
                    std::uint8_t flags = 0);

} // namespace xb
