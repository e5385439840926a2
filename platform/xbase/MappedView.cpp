#include "platform/xbase/MappedView.h"

#include "platform/xbase/Errors.h"

#include <cerrno>
#include <cstring>
#include <string>
#include <sys/mman.h>
#include <sys/stat.h>
#include <utility>

namespace xb {

MappedView::MappedView(int fd, std::size_t size) {
    // Reading a mapped page beyond the end of the file would end the process;
    // our files are only ever replaced whole, never cut short in place.
    struct stat st {};
    if (::fstat(fd, &st) != 0 || static_cast<std::uint64_t>(st.st_size) < size)
        throw Error(kErrRead, "the file is too short to be mapped");
    void* at = ::mmap(nullptr, size, PROT_READ, MAP_SHARED, fd, 0);
    if (at == MAP_FAILED)
        throw Error(kErrRead, std::string("cannot map the file: ") + std::strerror(errno));
    data_ = static_cast<const unsigned char*>(at);
    size_ = size;
}

MappedView::MappedView(MappedView&& other) noexcept { *this = std::move(other); }

MappedView& MappedView::operator=(MappedView&& other) noexcept {
    if (this != &other) {
        release();
        data_ = std::exchange(other.data_, nullptr);
        size_ = std::exchange(other.size_, 0);
    }
    return *this;
}

MappedView::~MappedView() { release(); }

void MappedView::release() noexcept {
    if (data_)
        ::munmap(const_cast<unsigned char*>(data_), size_);
    data_ = nullptr;
    size_ = 0;
}

std::uint64_t MappedView::loadLE64(std::size_t offset) const noexcept {
    const auto* half = reinterpret_cast<const std::uint32_t*>(data_ + offset);
    const std::uint64_t low = __atomic_load_n(half, __ATOMIC_ACQUIRE);
    const std::uint64_t high = __atomic_load_n(half + 1, __ATOMIC_ACQUIRE);
    return low | high << 32;
}

} // namespace xb
