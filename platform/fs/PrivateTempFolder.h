#pragma once
// The user's private folder for temporary files. A shared temporary folder
// lets anyone plant files or links under names we might use; this folder is
// ours alone (mode 0700, owned by us, not a link).

#include <string>

namespace fs {

// Makes or checks <base>/korvane-<uid>. A folder there that fails the checks
// (another owner, wider permissions, a link) is left alone and a fresh private
// folder <base>/korvane-<uid>-XXXXXX is made instead. Returns the folder
// without a trailing separator, or "" with errno set when none can be made.
std::string PreparePrivateTempFolder(const std::string& base);

// The process's private temporary folder under $TMPDIR (or /tmp), prepared on
// first use and kept for the life of the process.
const std::string& PrivateTempFolder();

} // namespace fs
