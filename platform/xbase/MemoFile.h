#pragma once
// The memo file beside a table: a 512-byte header with the next free block and
// the block size, then memos of a type word, a length and the data. A memo is
// never rewritten in place: a change gets new blocks and the record's pointer
// moves, so a crash can leave unused blocks but never a torn memo.

#include "platform/xbase/File.h"
#include "platform/xbase/LockFile.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace xb {

class MemoFile {
public:
    enum Type : std::uint32_t { kBinary = 0, kText = 1 };
    static constexpr std::uint32_t kBlockSize = 64;
    static constexpr std::uint32_t kHeaderSize = 512;

    static void Initialise(File& file);
    explicit MemoFile(File file);

    File& file() noexcept { return file_; }
    // Block 0 means no memo; empty data stores nothing and gives 0.
    // Allocation runs under the memo file's own lock, so writers in several
    // connections never share blocks.
    std::uint32_t write(Type type, std::string_view data, int lockWaitMs);
    std::string read(std::uint32_t block, Type* type = nullptr) const;
    std::uint32_t nextFreeBlock() const;

private:
    File file_;
    LockFile locks_;
    std::uint32_t blockSize_ = kBlockSize;
};

} // namespace xb
