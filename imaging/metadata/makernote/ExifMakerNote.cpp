#include "imaging/metadata/makernote/ExifMakerNote.h"

#include "imaging/metadata/exif/ExifValueText.h"

namespace metadata {
namespace {

constexpr WORD kTagMake = 271;
constexpr WORD kTagModel = 272;
constexpr WORD kTagMakerNote = 37500;
constexpr std::size_t kNameCapacity = 32;

std::u16string NameText(const ExifMetadataItem* entry, const TextModule* module)
{
    std::u16string text;
    if (entry != nullptr)
        FormatExifValue(*entry, text, kNameCapacity, module); // a long name keeps what fitted
    return text;
}

} // namespace

bool DecodeExifMakerNote(const ExifMetadata& exif, MakerNoteRows& rows, MakerNoteRequest options, int* makerCode,
                         std::vector<BYTE>* condensed)
{
    const ExifMetadataItem* note = exif.FindItem(kTagMakerNote);
    const ExifMetadataItem* make = exif.FindItem(kTagMake);
    if (note == nullptr || make == nullptr || note->Bytes() == nullptr)
        return false;
    const std::u16string makeText = NameText(make, options.module);
    const std::u16string modelText = NameText(exif.FindItem(kTagModel), options.module);
    options.exif = &exif;
    options.note = note->Bytes();
    options.length = static_cast<std::size_t>(note->ValueSize());
    options.make = makeText;
    options.model = modelText;
    return DecodeMakerNote(options, rows, makerCode, condensed);
}

} // namespace metadata
