#pragma once
// One open file of a table: positioned reads and writes with 64-bit offsets, so
// files may pass 2 GiB, and the identity (device, inode) that the page cache and
// the replaced-file check key on.

#include <cstdint>
#include <string>
#include <sys/types.h>

namespace xb {

struct FileId {
    dev_t dev = 0;
    ino_t ino = 0;
    bool operator==(const FileId&) const = default;
};

class File {
public:
    enum class Access { ReadOnly, ReadWrite };

    File() = default;
    File(File&& other) noexcept;
    File& operator=(File&& other) noexcept;
    File(const File&) = delete;
    File& operator=(const File&) = delete;
    ~File();

    static File Open(const std::string& path, Access access);
    // Fails when the path exists, so a create never overwrites another table.
    static File Create(const std::string& path);
    // A file without a name in the folder: gone when the last descriptor closes,
    // also after the process is killed.
    static File CreateAnonymous(const std::string& folder);

    bool isOpen() const noexcept { return fd_ >= 0; }
    int fd() const noexcept { return fd_; }
    bool writable() const noexcept { return writable_; }
    const std::string& path() const noexcept { return path_; }

    void readExact(void* buffer, std::size_t size, std::uint64_t offset) const;
    // Returns the bytes read; fewer than asked only at the end of the file.
    std::size_t readSome(void* buffer, std::size_t size, std::uint64_t offset) const;
    void writeExact(const void* buffer, std::size_t size, std::uint64_t offset);
    std::uint64_t size() const;
    void truncate(std::uint64_t size);
    void syncData();
    // Read once: an open descriptor keeps its inode whatever happens to the path.
    FileId id() const;
    void close() noexcept;
    // The file has been renamed to `path`.
    void renamed(std::string path) { path_ = std::move(path); }

private:
    File(int fd, bool writable, std::string path) : fd_(fd), writable_(writable), path_(std::move(path)) {}

    int fd_ = -1;
    bool writable_ = false;
    std::string path_;
    mutable FileId id_;
};

// The identity the path names now, or a zero id when nothing is there.
FileId PathId(const std::string& path);

// Makes `from` take the place of `to` in one step, after its data is on disk.
void ReplaceFile(File& from, const std::string& fromPath, const std::string& to);

} // namespace xb
