// The texts of an asset's maker-note tags: the stored maker note (field 98)
// is decoded once and each decoded label's value kept under its tag.

#include "catalogue/assets/Asset.h"

#include "catalogue/data/MetadataFieldDefs.h"
#include "catalogue/data/MetadataHandler.h"
#include "imaging/metadata/exif/ExifMetadata.h"
#include "imaging/metadata/makernote/MakerNoteDecoder.h"

#include <cstring>

namespace {

constexpr int kMakerNoteTag = 98;
constexpr int kMakeTag = 55;
constexpr int kModelTag = 56;
constexpr int kIsoTag = 74;
// The EXIF tag of the ISO speed, which Canon notes take from the EXIF.
constexpr WORD kExifIsoTag = 34855;
constexpr WORD kExifShort = 3;
// The stored note starts with its byte order and its offset base.
constexpr std::size_t kNoteHeader = 8;

CString TextOf(const MetadataValue& value)
{
    CString text;
    value.GetDisplayString(text);
    return text;
}

} // namespace

bool CAsset::IsMakerNoteText(int tag)
{
    const CMetadataHandler* handler = GetMetadataHandler();
    const TagDisplayNameInfo* info = handler != nullptr ? handler->GetTagInfo(tag) : nullptr;
    return info != nullptr && (info->type == static_cast<int>(DBFieldType::String) ||
                               info->type == static_cast<int>(DBFieldType::Memo));
}

bool CAsset::GetMakerNoteValue(int tag, MetadataValue* value)
{
    if (!IsMakerNoteText(tag))
        return false;
    CriticalSectionLock lock(m_lock);
    if (!m_makerNotes)
        m_makerNotes.emplace();
    if (!m_makerNotes->filled)
        FillMakerNoteTexts();
    const auto found = m_makerNotes->texts.find(tag);
    value->SetString(MetadataFieldDef{tag}, found != m_makerNotes->texts.end() ? found->second : CString());
    return found != m_makerNotes->texts.end();
}

bool CAsset::CacheMakerNoteText(int tag, const MetadataValue& value)
{
    if (!IsMakerNoteText(tag))
        return false;
    CriticalSectionLock lock(m_lock);
    if (!m_makerNotes)
        m_makerNotes.emplace();
    m_makerNotes->texts[tag] = TextOf(value);
    m_makerNotes->filled = true;
    return true;
}

void CAsset::FillMakerNoteTexts()
{
    MetadataValue note;
    MetadataValue make;
    MetadataValue model;
    GetMetadataValue(kMakerNoteTag, &note, 0);
    GetMetadataValue(kMakeTag, &make, 0);
    GetMetadataValue(kModelTag, &model, 0);
    const auto* bytes = note.GetValue() != nullptr ? std::get_if<std::vector<BYTE>>(note.GetValue()) : nullptr;
    const CString makeText = TextOf(make);
    if (bytes == nullptr || bytes->size() < kNoteHeader || makeText.IsEmpty()) {
        // Asked again later, unless the file's metadata was read already.
        m_makerNotes->filled = m_row->hasExifScan == TriState::kYes;
        return;
    }
    std::int32_t byteOrder = 0;
    std::int32_t offsetBase = 0;
    std::memcpy(&byteOrder, bytes->data(), 4);
    std::memcpy(&offsetBase, bytes->data() + 4, 4);

    metadata::ExifMetadata exif;
    MetadataValue iso;
    if (makeText.Find(u"Canon") == 0 && GetMetadataValue(kIsoTag, &iso, 0) && iso.GetValue() != nullptr) {
        if (const auto* speed = std::get_if<LONGLONG>(iso.GetValue())) {
            const auto value = static_cast<WORD>(*speed);
            exif.InsertSorted(metadata::ExifMetadataItem::ConstructFromData(kExifIsoTag, kExifShort, &value, 2));
        }
    }
    const CString modelText = TextOf(model);
    metadata::MakerNoteRequest request;
    request.exif = &exif;
    request.note = bytes->data() + kNoteHeader;
    request.length = bytes->size() - kNoteHeader;
    request.make = makeText.AsView();
    request.model = modelText.AsView();
    request.offsetBase = offsetBase;
    request.byteOrder = byteOrder;
    metadata::MakerNoteRows rows;
    const CMetadataHandler* handler = GetMetadataHandler();
    if (handler != nullptr && metadata::DecodeMakerNote(request, rows, nullptr, nullptr)) {
        for (std::size_t i = 0; i < rows.labels.size(); ++i) {
            if (const int tag = handler->GetMakerNoteTag(CString(rows.labels[i]))) {
                CString text(rows.values[i]);
                m_makerNotes->texts[tag] = text.Trim(u' ');
            }
        }
    }
    m_makerNotes->filled = true;
}
