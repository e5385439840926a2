#pragma once
// Installs the formatter of every maker whose notes the program can show.
// Called once at start-up, before notes are decoded.

namespace metadata {

void InstallMakerNoteFormatters();

} // namespace metadata
