#include "platform/xbase/PageChecksum.h"

#include "platform/xbase/BTreeNode.h"
#include "platform/xbase/Bytes.h"

#include <array>
#include <zlib.h>

namespace xb {

namespace {

// A page fills from the front and is zero behind, and it is summed on every
// write and read: the zero tail is taken in whole blocks whose checksum is
// known and joined on, instead of being read byte by byte.
constexpr std::size_t kBlock = 64;
constexpr std::size_t kBlocks = kPageSize / kBlock;

struct ZeroBlocks {
    std::array<uLong, kBlocks + 1> crc{};   // of n blocks of zeros
    std::array<uLong, kBlocks + 1> join{};  // joins n blocks of zeros onto a checksum

    ZeroBlocks() {
        static const Bytef zeros[kBlock] = {};
        for (std::size_t n = 1; n <= kBlocks; ++n) {
            crc[n] = ::crc32(crc[n - 1], zeros, kBlock);
            join[n] = ::crc32_combine_gen(static_cast<z_off_t>(n * kBlock));
        }
    }
};

bool Zero(const char* block) {
    std::uint64_t any = 0;
    for (std::size_t i = 0; i < kBlock; i += 8)
        any |= bytes::GetLE<std::uint64_t>(block + i);
    return any == 0;
}

} // namespace

std::uint32_t PageChecksum(const char* page) {
    static const ZeroBlocks zeroBlocks;
    std::size_t end = kPageSize;
    while (end >= 2 * kBlock && Zero(page + end - kBlock))
        end -= kBlock;
    const uLong data = ::crc32(0, reinterpret_cast<const Bytef*>(page + 4), static_cast<uInt>(end - 4));
    const std::size_t blocks = (kPageSize - end) / kBlock;
    return static_cast<std::uint32_t>(
        blocks == 0 ? data : ::crc32_combine_op(data, zeroBlocks.crc[blocks], zeroBlocks.join[blocks]));
}

} // namespace xb
