#pragma once
// The engine's private folder for temporary tables: per user, mode 0700, never a
// shared folder. Temporary tables are created without a name inside it, so
// nothing is left behind even when the process is killed.

#include <string>

namespace xb {

// Creates the folder on first use; refuses a folder that another user owns or
// that others may enter.
std::string PrivateTempFolder();

} // namespace xb
