#pragma once
// Byte-range locks on a table's files, held by the open file description: two
// connections in one process exclude each other exactly as two processes do, and
// closing one connection never drops another's locks. The lock bytes lie far
// beyond any data so that locking never blocks a plain read by another tool.

#include <cstdint>

namespace xb {

enum class LockKind { Read, Write };

namespace lockslot {
constexpr std::uint64_t kBase = 0x7FFF'FFFF'0000'0000ULL;
constexpr std::uint64_t kOpen = kBase + 0;     // read: shared users; write: exclusive user
constexpr std::uint64_t kAppend = kBase + 1;   // header, record count, ID and stamp counters
constexpr std::uint64_t kFile = kBase + 2;     // write: whole-file lock; read: someone locks records
constexpr std::uint64_t kTree = kBase + 3;     // index trees
constexpr std::uint64_t kWriter = kBase + 4;   // read: a connection that may change the index
constexpr std::uint64_t kMemo = kBase + 5;     // memo block allocation
constexpr std::uint64_t kDeferred = kBase + 6; // write: a connection holds index changes back
constexpr std::uint64_t kRecord = kBase + 0x100;
inline std::uint64_t Record(std::uint32_t recno) { return kRecord + recno; }
} // namespace lockslot

class LockFile {
public:
    explicit LockFile(int fd = -1) : fd_(fd) {}

    bool tryLock(std::uint64_t slot, LockKind kind) const;
    // Non-blocking tries with growing pauses; kLocked when the wait runs out.
    int lock(std::uint64_t slot, LockKind kind, int waitMs) const;
    void unlock(std::uint64_t slot) const;
    // Whether another open file description holds a lock that `kind` would meet.
    bool heldElsewhere(std::uint64_t slot, LockKind kind) const;

private:
    int fd_;
};

} // namespace xb
