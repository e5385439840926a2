#include "platform/xbase/File.h"

#include "platform/xbase/Errors.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace xb {

namespace {

std::string SystemText(const std::string& what, const std::string& path) {
    return what + " \"" + path + "\": " + std::strerror(errno);
}

} // namespace

File::File(File&& other) noexcept { *this = std::move(other); }

File& File::operator=(File&& other) noexcept {
    if (this != &other) {
        close();
        fd_ = other.fd_;
        writable_ = other.writable_;
        path_ = std::move(other.path_);
        id_ = other.id_;
        other.fd_ = -1;
        other.id_ = {};
    }
    return *this;
}

File::~File() { close(); }

File File::Open(const std::string& path, Access access) {
    const bool writable = access == Access::ReadWrite;
    const int fd = ::open(path.c_str(), (writable ? O_RDWR : O_RDONLY) | O_CLOEXEC);
    if (fd < 0)
        throw Error(kErrOpen, SystemText("cannot open", path));
    return File(fd, writable, path);
}

File File::Create(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0)
        throw Error(kErrCreate, SystemText("cannot create", path));
    return File(fd, true, path);
}

File File::CreateAnonymous(const std::string& folder) {
    const int fd = ::open(folder.c_str(), O_RDWR | O_TMPFILE | O_CLOEXEC, 0600);
    if (fd < 0)
        throw Error(kErrCreate, SystemText("cannot create a temporary file in", folder));
    return File(fd, true, folder + "/(temporary)");
}

void File::readExact(void* buffer, std::size_t size, std::uint64_t offset) const {
    if (readSome(buffer, size, offset) != size)
        throw Error(kErrRead, "unexpected end of \"" + path_ + "\"");
}

std::size_t File::readSome(void* buffer, std::size_t size, std::uint64_t offset) const {
    auto* out = static_cast<char*>(buffer);
    std::size_t done = 0;
    while (done < size) {
        const ssize_t n = ::pread(fd_, out + done, size - done, static_cast<off_t>(offset + done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            throw Error(kErrRead, SystemText("cannot read", path_));
        if (n == 0)
            break;
        done += static_cast<std::size_t>(n);
    }
    return done;
}

void File::writeExact(const void* buffer, std::size_t size, std::uint64_t offset) {
    const auto* in = static_cast<const char*>(buffer);
    std::size_t done = 0;
    while (done < size) {
        const ssize_t n = ::pwrite(fd_, in + done, size - done, static_cast<off_t>(offset + done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            throw Error(kErrWrite, SystemText("cannot write", path_));
        done += static_cast<std::size_t>(n);
    }
}

std::uint64_t File::size() const {
    struct stat st {};
    if (::fstat(fd_, &st) != 0)
        throw Error(kErrRead, SystemText("cannot inspect", path_));
    return static_cast<std::uint64_t>(st.st_size);
}

void File::truncate(std::uint64_t size) {
    if (::ftruncate(fd_, static_cast<off_t>(size)) != 0)
        throw Error(kErrWrite, SystemText("cannot resize", path_));
}

void File::syncData() {
    if (::fdatasync(fd_) != 0)
        throw Error(kErrWrite, SystemText("cannot flush", path_));
}

FileId File::id() const {
    if (id_ != FileId{})
        return id_;
    struct stat st {};
    if (::fstat(fd_, &st) != 0)
        throw Error(kErrRead, SystemText("cannot inspect", path_));
    id_ = {st.st_dev, st.st_ino};
    return id_;
}

void File::close() noexcept {
    if (fd_ >= 0)
        ::close(fd_);
    fd_ = -1;
    id_ = {};
}

FileId PathId(const std::string& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0)
        return {};
    return {st.st_dev, st.st_ino};
}

void ReplaceFile(File& from, const std::string& fromPath, const std::string& to) {
    from.syncData();
    if (::rename(fromPath.c_str(), to.c_str()) != 0)
        throw Error(kErrWrite, SystemText("cannot replace", to));
    const auto slash = to.find_last_of('/');
    const std::string folder = slash == std::string::npos ? "." : to.substr(0, slash + (slash == 0));
    const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
}

} // namespace xb
