#pragma once
// The table file's header and column descriptors in the common layout with
// 32-byte descriptors and the backlink area, so other xBase tools read our
// tables. Older layouts without the backlink area are read as well.

#include "platform/xbase/Field.h"

#include <cstdint>
#include <string>
#include <vector>

namespace xb {

class File;

struct DbfHeader {
    static constexpr std::uint8_t kVersion = 0x30;
    static constexpr std::uint8_t kHasMemo = 0x02;
    static constexpr std::size_t kBacklinkSize = 263;
    // Positions of the counters that change under the append lock.
    static constexpr std::uint64_t kCountOffset = 4;
    static constexpr std::uint64_t kStampOffset = 12;   // last change stamp, in reserved bytes
    static std::uint64_t NextIdOffset(std::size_t field) { return 32 + 32 * field + 24; }

    std::uint8_t version = kVersion;
    std::uint32_t recordCount = 0;
    std::uint16_t headerLength = 0;
    std::uint16_t recordLength = 1;
    std::uint8_t tableFlags = 0;
    std::int64_t lastStamp = 0;
    std::vector<FieldInfo> fields;
    std::vector<std::uint64_t> nextIds;   // per field; used by auto-ID columns only

    // Lays out offsets and lengths for new columns.
    static DbfHeader ForFields(std::vector<FieldInfo> fields);
    std::vector<char> encode() const;
    static DbfHeader Read(const File& file);

    int fieldIndex(const std::string& name) const;   // -1 when absent; any case
    bool hasMemo() const;
};

} // namespace xb
