// Development settings and the edited and developed flags of an asset.
// Formats that can be written keep their settings with the copy in the
// originals folder (in that copy's XMP sidecar); the others keep them in
// their own XMP.

#include "catalogue/assets/Asset.h"

#include "catalogue/data/DataManager.h"
#include "catalogue/data/MetadataFieldDefs.h"
#include "catalogue/data/MetadataLibWrapper.h"
#include "catalogue/data/PictureCaches.h"
#include "catalogue/entries/DirEntry.h"
#include "core/develop/DevelopSettingsText.h"
#include "imaging/develop/DevelopEngine.h"
#include "plugins/host/PlugInFormats.h"
#include "plugins/images/Image.h"

namespace {

// Metadata tags of the development values.
constexpr int kSettingsTag = 25;
constexpr int kEditedTag = 27;
constexpr int kSettingsUsedTag = 30;
constexpr int kSnapshotsTag = 522;

BYTE Flag(bool on)
{
    return on ? TriState::kYes : TriState::kNo;
}

} // namespace

bool CAsset::WriteOwnTag(const CString& path, int tag, MetadataValue::Payload payload)
{
    CMetadataLibWrapper* writer = m_dataManager != nullptr ? m_dataManager->GetMetadataLibWrapper() : nullptr;
    if (writer == nullptr)
        return false;
    MetadataValue value;
    value.SetValue(MetadataFieldDef{tag}, std::move(payload));
    return writer->WriteOwnTags(path, {value}, IsRawLike(), IsSidecarFile());
}

DirEntryRefCountPtr CAsset::GetOriginalEntry()
{
    const CString original = GetOriginalPath();
    if (original.IsEmpty() || m_dataManager == nullptr)
        return {};
    return m_dataManager->GetDirEntryFromPath(original, {});
}

bool CAsset::ReadOriginalTag(int tag, DirEntryRefCountPtr* original)
{
    CMetadataLibWrapper* reader = m_dataManager != nullptr ? m_dataManager->GetMetadataLibWrapper() : nullptr;
    *original = GetOriginalEntry();
    return reader != nullptr && *original && reader->ReadSidecarTag(GetOriginalPath() + u".xmp", tag, **original);
}

bool CAsset::GetDevelopSettings(CString* text, int mode)
{
    CriticalSectionLock lock(m_lock);
    switch (mode) {
    case 2:
        if (!IsCatalogDisabled())
            ReloadFromCatalog(AssetField::Bit(AssetField::DevelopSettings));
        break;
    case 3:
        break;
    default:
        if ((mode == 0 || mode == 1) && EnsureCatalogField(AssetField::DevelopSettings, mode))
            break;
        if (mode == 1 || IsWritableFormat())
            break;
        ReadTagFromFile(kSettingsTag);
        if (m_row->developSettings.IsEmpty())
            m_row->MarkValid(AssetField::DevelopSettings, true);
        if (mode == 4 && !IsCatalogDisabled())
            WriteRecord(true, 1);
        break;
    }
    *text = m_row->developSettings;
    return true;
}

bool CAsset::SetDevelopSettings(const CString& text, const DirEntryRefCountPtr& entry, CThumbnailCache* thumbnails,
                                bool refresh)
{
    bool stored = false;
    {
        CriticalSectionLock lock(m_lock);
        if (IsWritableFormat()) {
            if (text.IsEmpty() && !HasOriginalSidecar()) {
                stored = true;
            } else {
                stored = WriteOwnTag(GetOriginalPath() + u".xmp", kSettingsTag, text);
                if (stored && !text.IsEmpty())
                    SetImageEdited(false, 0);
            }
            if (stored) {
                m_row->developSettingsUsed = 0;
                m_row->developed = Flag(!text.IsEmpty());
                m_row->MarkValid(AssetField::DevelopSettingsUsed, true);
                m_row->MarkValid(AssetField::Developed, true);
            }
        } else {
            // Kept aside: a failed write brings the previous settings back.
            const CString previous = m_row->developSettings;
            const ULONGLONG bit = AssetField::Bit(AssetField::DevelopSettings);
            const ULONGLONG previousValid = m_row->validMask & bit;
            const ULONGLONG previousChanged = m_row->changedMask & bit;
            m_row->developSettings = NormalizeDevelopSettings(text);
            m_row->MarkValid(AssetField::DevelopSettings, true);
            MetadataValue settings;
            settings.SetValue(MetadataFieldDef{kSettingsTag}, m_row->developSettings);
            MetadataValue used;
            used.SetValue(MetadataFieldDef{kSettingsUsedTag},
                          LONGLONG{!refresh && m_row->developSettingsUsed == TriState::kYes ? 1 : 0});
            CMetadataLibWrapper* writer = m_dataManager != nullptr ? m_dataManager->GetMetadataLibWrapper() : nullptr;
            stored = writer != nullptr && writer->WriteOwnTags(GetPath(), {settings, used}, IsRawLike(), IsSidecarFile());
            if (stored) {
                if (refresh) {
                    m_row->developSettingsUsed = TriState::kNo;
                    m_row->MarkValid(AssetField::DevelopSettingsUsed, true);
                }
                if (CColorProfileCache* profiles = m_dataManager->GetColorProfileCache()) {
                    profiles->FindProfile(GetPath(), true);
                    DirEntryRefCountPtr target;
                    if (refresh && entry)
                        entry->GetLinkTarget(&target, FALSE, TRUE);
                    if (target) {
                        CString targetPath;
                        target->GetPath(&targetPath);
                        profiles->FindProfile(targetPath, true);
                    }
                }
                m_row->developed = Flag(!text.IsEmpty());
                m_row->MarkValid(AssetField::Developed, true);
                WriteBaseRow();
            } else {
                m_row->developSettings = previous;
                m_row->validMask = (m_row->validMask & ~bit) | previousValid;
                m_row->changedMask = (m_row->changedMask & ~bit) | previousChanged;
            }
        }
        if (stored && refresh && m_dataManager != nullptr) {
            if (CPreviewService* previews = m_dataManager->GetPreviewService())
                previews->RegeneratePreview(entry);
        }
    }
    if (stored && thumbnails != nullptr && entry)
        thumbnails->RemoveEntry(entry);
    return stored;
}

CString CAsset::NormalizeDevelopSettings(const CString& text)
{
    const CDevelopProcessor* processor = GetDevelopProcessor();
    if (text.IsEmpty() || processor == nullptr)
        return text;
    const std::unique_ptr<CDevelopParams> params = processor->CreateParams();
    const IPlugInFormats* plugIns = IPlugInFormats::GetInstance();
    {
        CriticalSectionLock lock(m_lock);
        if (m_row->developSettings.IsEmpty() && plugIns != nullptr)
            params->Parse(plugIns->GetDefaultDevelopSettings());
    }
    if (!params->Parse(text) || !(params->IsCropOn() || params->IsRotateOn()))
        return text;
    const std::unique_ptr<Image> image = OpenImage(2, true);
    if (image == nullptr)
        return text;
    const SIZE size = processor->GetOutputSize(*params, SIZE{image->GetWidth(), image->GetHeight()});
    DevelopSettingsText document(text);
    document.SetCroppedRotatedSize(size.cx, size.cy);
    return document.GetText();
}

bool CAsset::GetOriginalDevelopSettings(CString* text)
{
    text->Empty();
    DirEntryRefCountPtr original;
    if (!IsWritableFormat() || !ReadOriginalTag(kSettingsTag, &original))
        return false;
    return original->GetAsset()->GetDevelopSettings(text, 3);
}

bool CAsset::GetOriginalSnapshots(CString* text)
{
    text->Empty();
    DirEntryRefCountPtr original;
    if (!IsWritableFormat() || !ReadOriginalTag(kSnapshotsTag, &original))
        return false;
    return original->GetAsset()->GetSnapshots(text, 3);
}

bool CAsset::IsDevelopSettingsUsed(bool* used, int mode)
{
    CriticalSectionLock lock(m_lock);
    if ((mode == 0 || mode == 1) && EnsureCatalogField(AssetField::DevelopSettingsUsed, mode) &&
        m_row->developSettingsUsed == TriState::kYes) {
        *used = true;
        return true;
    }
    if (mode != 3 && !IsWritableFormat()) {
        // A raw file inside an archive keeps what it has.
        const DirEntryRefCountPtr parent = m_parent;
        if (!(IsRawLike() && parent && parent->GetFolderKind() == FolderKind::Archive))
            ReadTagFromFile(kSettingsUsedTag);
        if (m_row->developSettingsUsed == 0) {
            m_row->developSettingsUsed = TriState::kNo;
            m_row->MarkValid(AssetField::DevelopSettingsUsed, true);
        }
        if (mode == 4 && !IsCatalogDisabled())
            WriteRecord(true, 1);
    }
    *used = m_row->developSettingsUsed == TriState::kYes;
    return true;
}

bool CAsset::SetDevelopSettingsUsed(bool used, int mode)
{
    if (mode == 0 && !IsWritableFormat() && !WriteOwnTag(GetPath(), kSettingsUsedTag, LONGLONG{used ? 1 : 0}))
        return false;
    CriticalSectionLock lock(m_lock);
    m_row->developSettingsUsed = Flag(used);
    StoreField(AssetField::DevelopSettingsUsed, mode);
    return true;
}

bool CAsset::EditedFromOriginals()
{
    const DirEntryRefCountPtr original = GetOriginalEntry();
    if (!original || !original->GetAsset()->Exists(false))
        return false;
    const DirEntryRefCountPtr sidecar = m_dataManager->GetDirEntryFromPath(GetOriginalPath() + u".xmp", {});
    // An original without its sidecar was kept for an edit.
    if (!sidecar || !sidecar->GetAsset()->Exists(false))
        return true;
    DirEntryRefCountPtr read;
    bool edited = false;
    return ReadOriginalTag(kEditedTag, &read) && read->GetAsset()->IsImageEdited(&edited, 3) && edited;
}

bool CAsset::IsImageEdited(bool* edited, int mode)
{
    *edited = false;
    if (!IsWritableFormat())
        return true;
    CriticalSectionLock lock(m_lock);
    bool known = true;
    if (mode == 2) {
        known = !IsCatalogDisabled() && ReloadFromCatalog(AssetField::Bit(AssetField::Edited));
    } else if (mode != 3) {
        if (mode == 0 || mode == 1)
            EnsureCatalogField(AssetField::Edited, mode);
        // A set flag answers modes 0 and 1; the originals decide otherwise.
        if (mode >= 4 || (mode == 0 && m_row->edited != TriState::kYes)) {
            m_row->edited = Flag(EditedFromOriginals());
            m_row->MarkValid(AssetField::Edited, true);
            if (mode == 4 && !IsCatalogDisabled())
                WriteRecord(true, 1);
        }
    }
    *edited = m_row->edited == TriState::kYes;
    return known;
}

bool CAsset::SetImageEdited(bool edited, int mode)
{
    if (!IsWritableFormat())
        return false;
    if (mode == 0 && !WriteOwnTag(GetOriginalPath() + u".xmp", kEditedTag, LONGLONG{edited ? 1 : 0}))
        return false;
    CriticalSectionLock lock(m_lock);
    m_row->edited = Flag(edited);
    StoreField(AssetField::Edited, mode);
    return true;
}

bool CAsset::IsDeveloped(bool* developed, int mode, bool force)
{
    if (force)
        mode = 4;
    CriticalSectionLock lock(m_lock);
    bool known = true;
    if (mode == 2) {
        known = !IsCatalogDisabled() && ReloadFromCatalog(AssetField::Bit(AssetField::Developed));
    } else if (mode != 3) {
        if (mode == 0 || mode == 1)
            EnsureCatalogField(AssetField::Developed, mode);
        if (mode >= 4 || (mode == 0 && m_row->developed != TriState::kYes)) {
            CString settings;
            bool found = false;
            if (IsWritableFormat()) {
                const DirEntryRefCountPtr original = GetOriginalEntry();
                found = original && original->GetAsset()->Exists(false) && HasOriginalSidecar() &&
                        GetOriginalDevelopSettings(&settings) && !settings.IsEmpty();
            } else {
                found = GetDevelopSettings(&settings, mode) && !settings.IsEmpty();
            }
            m_row->developed = Flag(found);
            m_row->MarkValid(AssetField::Developed, true);
            if (mode == 4 && !IsCatalogDisabled())
                WriteRecord(true, 1);
        }
    }
    *developed = m_row->developed == TriState::kYes;
    return known;
}

bool CAsset::SetDeveloped(bool developed, int mode)
{
    CriticalSectionLock lock(m_lock);
    m_row->developed = Flag(developed);
    m_row->MarkValid(AssetField::Developed, mode != 2);
    if (mode != 2 && !IsCatalogDisabled())
        Commit(false);
    return true;
}
