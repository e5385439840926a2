#pragma once
// Writes a whole file so that readers see either the old file or the new
// one, never a part: a temporary file beside it, flushed to disk, renamed over
// the target. An existing file keeps its permissions; a new one gets the
// usual 0666 less the umask. Throws CodecError(WriteFailed) and leaves no
// temporary file behind when anything fails.

#include <cstdint>
#include <string>
#include <vector>

namespace modules {

void WriteFileAtomically(const std::string& path, const std::vector<std::uint8_t>& bytes);

} // namespace modules
