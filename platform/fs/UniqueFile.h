#pragma once
// New files under names that nobody can predict, created exclusively so that
// nothing placed there beforehand (a file or a link) is ever opened instead.

#include "platform/types/WinTypes.h"

#include <string>
#include <string_view>

namespace fs {

// Creates folder/<prefix><8 random hex digits><suffix> with mode 0600 and
// returns it open for reading and writing in fd. Returns 0 or errno; EEXIST
// only when every attempt met an existing name. number receives the random
// part when it is not null.
int CreateUniqueFile(const std::string& folder, std::string_view prefix, std::string_view suffix,
                     std::string& path, int& fd, UINT* number = nullptr);

} // namespace fs
