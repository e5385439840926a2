#pragma once
// A ZIP archive read through libarchive: its members as the host lists them
// and one member's bytes extracted into the host's buffer. Members whose
// names climb out of the archive ("..", absolute paths) or do not fit the
// member record are left out, and an extraction must give exactly the size
// the archive announced, so that a forged header neither escapes a folder
// nor fills a buffer short.

#include "plugins/host/contract/AplArchive.h"

#include <cstdint>
#include <string>
#include <vector>

namespace modules {

class ArchiveReader {
public:
    // Lists the members; throws CodecError. `encrypted` tells afterwards
    // whether a member needs the password.
    ArchiveReader(std::string path, std::string password);
    // An archive still to be written at the path: no members yet.
    static ArchiveReader New(std::string path);

    const std::string& Path() const { return path_; }
    bool Exists() const { return exists_; }
    // The header numbers of listed members, for a rewrite that drops them.
    std::uint32_t HeaderIndex(std::size_t position) const { return headerIndex_.at(position); }

    const std::vector<AMP_FileInfo>& Members() const { return members_; }
    bool Encrypted() const { return encrypted_; }
    // Extracts the member listed at `position` into the destination, which
    // holds at least the member's size; throws CodecError.
    void Extract(std::size_t position, void* destination) const;

private:
    ArchiveReader() = default;

    std::string path_;
    bool exists_ = true;
    std::string password_;
    std::vector<AMP_FileInfo> members_;
    std::vector<std::uint32_t> headerIndex_; // the member's header number in the archive
    bool encrypted_ = false;
};

// The member name as the host shows it (backslashes between folders), or
// empty when the name must not be listed.
std::string MemberPath(const std::string& name);

} // namespace modules
