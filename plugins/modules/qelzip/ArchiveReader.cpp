#include "plugins/modules/qelzip/ArchiveReader.h"

#include "plugins/modules/codecs/CodecError.h"

#include <archive.h>
#include <archive_entry.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <sstream>

namespace modules {

namespace {

using codecs::CodecError;
using codecs::CodecStatus;
using codecs::Require;

constexpr std::int64_t MaxMemberSize = std::int64_t(1) << 31;
constexpr std::uint64_t UnixEpochIn100ns = 116444736000000000ull;

struct ArchiveDeleter {
    void operator()(archive* reader) const { archive_read_free(reader); }
};
using Reader = std::unique_ptr<archive, ArchiveDeleter>;

Reader OpenReader(const std::string& path, const std::string& password)
{
    Reader reader(archive_read_new());
    Require(reader != nullptr, CodecStatus::OutOfMemory);
    archive_read_support_format_zip(reader.get());
    if (!password.empty())
        archive_read_add_passphrase(reader.get(), password.c_str());
    if (archive_read_open_filename(reader.get(), path.c_str(), 64 * 1024) != ARCHIVE_OK)
        throw CodecError(CodecStatus::NotThisFormat);
    return reader;
}

APL_FileTime FileTimeOf(std::int64_t seconds)
{
    const std::uint64_t time = UnixEpochIn100ns + std::uint64_t(std::max<std::int64_t>(seconds, 0)) * 10000000ull;
    return {std::uint32_t(time), std::uint32_t(time >> 32)};
}

} // namespace

std::string MemberPath(const std::string& name)
{
    if (name.empty() || name.front() == '/' || name.front() == '\\' || (name.size() > 1 && name[1] == ':'))
        return {};
    std::string path;
    std::istringstream parts(name);
    for (std::string part; std::getline(parts, part, '/');) {
        if (part == ".." || part.find('\\') != std::string::npos)
            return {};
        if (part.empty() || part == ".")
            continue;
        path += (path.empty() ? "" : "\\") + part;
    }
    return path.size() < sizeof(AMP_FileInfo{}.path) ? path : std::string();
}

ArchiveReader::ArchiveReader(std::string path, std::string password)
    : path_(std::move(path)), password_(std::move(password))
{
    const Reader reader = OpenReader(path_, password_);
    archive_entry* entry = nullptr;
    std::uint32_t index = 0;
    int status = ARCHIVE_OK;
    for (; (status = archive_read_next_header(reader.get(), &entry)) == ARCHIVE_OK; ++index) {
        if (archive_entry_filetype(entry) != AE_IFREG)
            continue;
        const char* name = archive_entry_pathname_utf8(entry);
        const std::string member = MemberPath(name != nullptr ? name : "");
        const std::int64_t size = archive_entry_size(entry);
        if (member.empty() || size < 0 || size > MaxMemberSize)
            continue;
        encrypted_ = encrypted_ || archive_entry_is_encrypted(entry) != 0;
        AMP_FileInfo info{};
        info.size = std::uint32_t(size);
        info.time = FileTimeOf(archive_entry_mtime(entry));
        std::memcpy(info.path, member.c_str(), member.size() + 1);
        std::memcpy(info.facts4, &index, sizeof index); // where the host's copy finds the member again
        members_.push_back(info);
        headerIndex_.push_back(index);
    }
    Require(status == ARCHIVE_EOF, CodecStatus::Corrupt);
}

ArchiveReader ArchiveReader::New(std::string path)
{
    ArchiveReader archive;
    archive.path_ = std::move(path);
    archive.exists_ = false;
    return archive;
}

void ArchiveReader::Extract(std::size_t position, void* destination) const
{
    Require(position < members_.size() && (destination != nullptr || members_[position].size == 0),
            CodecStatus::BadRequest);
    const Reader reader = OpenReader(path_, password_);
    archive_entry* entry = nullptr;
    for (std::uint32_t index = 0; index <= headerIndex_[position]; ++index)
        Require(archive_read_next_header(reader.get(), &entry) == ARCHIVE_OK, CodecStatus::Corrupt);
    const std::size_t size = members_[position].size;
    auto* into = static_cast<std::uint8_t*>(destination);
    std::size_t done = 0;
    for (;;) {
        // One byte of room beyond the size shows a member longer than announced.
        std::uint8_t spare = 0;
        const bool full = done == size;
        const la_ssize_t read = archive_read_data(reader.get(), full ? &spare : into + done, full ? 1 : size - done);
        if (read == 0)
            break;
        if (read < 0)
            throw CodecError(encrypted_ ? CodecStatus::BadRequest : CodecStatus::Corrupt);
        Require(!full, CodecStatus::Corrupt);
        done += std::size_t(read);
    }
    Require(done == size, CodecStatus::Corrupt);
}

} // namespace modules
