#pragma once
// Maker-note formatters of Olympus, Casio and Fujifilm cameras.

#include "imaging/metadata/makernote/MakerNoteTables.h"

#include <memory>

namespace metadata {

std::shared_ptr<const TableMakerNoteFormatter> OlympusMakerNoteFormatter();
std::shared_ptr<const TableMakerNoteFormatter> CasioMakerNoteFormatter();
std::shared_ptr<const TableMakerNoteFormatter> FujifilmMakerNoteFormatter();

} // namespace metadata
