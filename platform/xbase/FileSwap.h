#pragma once
// Puts several new files in the place of old ones as one step. A table and its
// memo file must change together: a crash between two renames would pair new
// memo blocks with old record pointers. The renames are written to a journal
// first; once the journal is on disk, whoever opens the table next finishes
// an interrupted swap, and before that nothing of the old files has changed.

#include <string>
#include <utility>
#include <vector>

namespace xb {

using FileMoves = std::vector<std::pair<std::string, std::string>>;   // from, to

// The new files are on disk already (synced by the caller).
void SwapFiles(const std::string& journal, const FileMoves& moves);
// Completes the swap a journal describes; nothing when there is no journal.
void FinishSwap(const std::string& journal);

} // namespace xb
