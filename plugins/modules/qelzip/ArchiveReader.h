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

    const std::vector<AMP_FileInfo>& Members() const { return members_; }
    bool Encrypted() const { return encrypted_; }
    // Extracts the member listed at `position` into the destination, which
    // holds at least the member's size; throws CodecError.
    void Extract(std::size_t position, void* destination) const;

private:
    std::string path_;
    std::string password_;
    std::vector<AMP_FileInfo> members_;
    std::vector<std::uint32_t> headerIndex_; // the member's header number in the archive
    bool encrypted_ = false;
};

// The member name as the host shows it (backslashes between folders), or
// empty when the name must not be listed.
std::string MemberPath(const std::string& name);

} // namespace modules
