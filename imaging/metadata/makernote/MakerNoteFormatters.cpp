#include "imaging/metadata/makernote/MakerNoteFormatters.h"

#include "imaging/metadata/makernote/CanonMakerNote.h"
#include "imaging/metadata/makernote/EpsonMakerNote.h"
#include "imaging/metadata/makernote/MinoltaMakerNote.h"
#include "imaging/metadata/makernote/NikonMakerNote.h"
#include "imaging/metadata/makernote/OlympusCasioFujifilmNotes.h"
#include "imaging/metadata/makernote/PanasonicMakerNote.h"
#include "imaging/metadata/makernote/PentaxMakerNote.h"
#include "imaging/metadata/makernote/SamsungMakerNote.h"
#include "imaging/metadata/makernote/SonyMakerNote.h"

namespace metadata {

void InstallMakerNoteFormatters()
{
    SetMakerNoteFormatter(MAKER_CANON, std::make_shared<const CanonMakerNoteFormatter>());
    SetMakerNoteFormatter(MAKER_OLYMPUS, OlympusMakerNoteFormatter());
    SetMakerNoteFormatter(MAKER_CASIO, CasioMakerNoteFormatter());
    SetMakerNoteFormatter(MAKER_FUJIFILM, FujifilmMakerNoteFormatter());
    SetMakerNoteFormatter(MAKER_NIKON, std::make_shared<const NikonMakerNoteFormatter>());
    SetMakerNoteFormatter(MAKER_PANASONIC, std::make_shared<const PanasonicMakerNoteFormatter>());
    SetMakerNoteFormatter(MAKER_SAMSUNG, std::make_shared<const SamsungMakerNoteFormatter>());
    SetMakerNoteFormatter(MAKER_PENTAX, std::make_shared<const PentaxMakerNoteFormatter>());
    SetMakerNoteFormatter(MAKER_MINOLTA, std::make_shared<const MinoltaMakerNoteFormatter>());
    SetMakerNoteFormatter(MAKER_SONY, std::make_shared<const SonyMakerNoteFormatter>());
    SetMakerNoteFormatter(MAKER_EPSON, std::make_shared<const EpsonMakerNoteFormatter>());
}

} // namespace metadata
