#pragma once
// Temporary tables and sort runs live in the user's private temporary folder
// and are created without a name inside it, so nothing is left behind even
// when the process is killed.

#include <string>

namespace xb {

// The file layer's private folder; throws when none can be made.
std::string PrivateTempFolder();

} // namespace xb
