#pragma once
// Changes to a ZIP archive are made by writing the whole archive anew and
// replacing the file atomically: the members kept are copied as they are,
// new members are read from their files. A failure leaves the old archive.

#include <cstdint>
#include <functional>
#include <set>
#include <string>
#include <vector>

namespace modules {

struct NewMember {
    std::string source; // the file to read
    std::string name;   // its path inside the archive, backslashes or slashes between folders
};

// Answers false to cancel; called with members written and their total.
using RewriteProgress = std::function<bool(std::int32_t done, std::uint32_t total)>;

// `existing` false: the archive is new and nothing is read. `dropped` are
// header numbers of the old archive to leave out. Throws CodecError.
void RewriteArchive(const std::string& path, bool existing, const std::set<std::uint32_t>& dropped,
                    const std::vector<NewMember>& added, const RewriteProgress& progress);

} // namespace modules
