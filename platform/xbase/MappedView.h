#pragma once
// A read-only view of the first bytes of an open file, shared with the page
// cache that every process's writes go through: a counter another connection
// moves with a positioned write is seen here without a system call.

#include <cstddef>
#include <cstdint>

namespace xb {

class MappedView {
public:
    MappedView() = default;
    // Throws kErrRead when the file is shorter than `size` or cannot be mapped.
    MappedView(int fd, std::size_t size);
    MappedView(MappedView&& other) noexcept;
    MappedView& operator=(MappedView&& other) noexcept;
    MappedView(const MappedView&) = delete;
    MappedView& operator=(const MappedView&) = delete;
    ~MappedView();

    bool mapped() const noexcept { return data_ != nullptr; }
    // A little-endian counter at a 4-byte aligned offset, read as two atomic
    // halves: a write under way shows either as the old value or as one that
    // matches neither, which a caller comparing for equality treats as a change.
    std::uint64_t loadLE64(std::size_t offset) const noexcept;

private:
    void release() noexcept;

    const unsigned char* data_ = nullptr;
    std::size_t size_ = 0;
};

} // namespace xb
