// The files that keep company with a picture: its XMP sidecar, its copy in
// the originals folder, its ".wav" audio note, and its snapshot list.

#include "catalogue/assets/Asset.h"

#include "catalogue/assets/AssetPaths.h"
#include "catalogue/data/DataManager.h"
#include "catalogue/data/OriginalsController.h"
#include "catalogue/entries/DirEntry.h"
#include "platform/fs/FileAttributes.h"
#include "plugins/images/Image.h"

#include <filesystem>

namespace {

constexpr const WCHAR* kOpenTag = u"<snapshot>";
constexpr const WCHAR* kCloseTag = u"</snapshot>";
constexpr int kOpenLength = 10;
constexpr int kCloseLength = 11;
// The metadata tag of the snapshot list.
constexpr int kSnapshotsTag = 522;
// The picture carries an audio block of its own.
constexpr DWORD kEmbeddedAudioFlag = 0x10;

bool PathExists(const CString& path)
{
    return GetFileAttributesW(path) != INVALID_FILE_ATTRIBUTES;
}

std::filesystem::path FsPath(const CString& path)
{
    return std::filesystem::path(std::u16string(path.AsView()));
}

// Names are element content: markup characters in them are escaped, so a
// name can never end its element early.
CString EscapeName(const CString& name)
{
    CString escaped = name;
    escaped.Replace(u"&", u"&amp;");
    escaped.Replace(u"<", u"&lt;");
    escaped.Replace(u">", u"&gt;");
    return escaped;
}

CString UnescapeName(const CString& text)
{
    CString name = text;
    name.Replace(u"&lt;", u"<");
    name.Replace(u"&gt;", u">");
    name.Replace(u"&amp;", u"&");
    return name;
}

} // namespace

bool CAsset::IsSidecarFile()
{
    if (!m_isSidecarFile.IsKnown())
        m_isSidecarFile.Set(ExtensionOf(GetFileName()).CompareNoCase(u"xmp") == 0);
    return m_isSidecarFile.IsYes();
}

CString CAsset::GetSidecarPath()
{
    const CString path = GetPath();
    if (IsSidecarFile())
        return path;
    if (!IsRawLike())
        return path + u".xmp";
    CString sidecar;
    ReplaceExtension(path, u"xmp", sidecar);
    return sidecar;
}

DirEntryRefCountPtr CAsset::GetSidecarEntry()
{
    return m_dataManager != nullptr ? m_dataManager->GetDirEntryFromPath(GetSidecarPath(), {}) : DirEntryRefCountPtr();
}

bool CAsset::HasSidecar(bool refresh)
{
    if (refresh || !m_hasSidecar.IsKnown()) {
        // Asked without the asset's lock: folder objects may call back.
        const CString path = GetSidecarPath();
        const DirEntryRefCountPtr sidecar = GetSidecarEntry();
        const DirEntryRefCountPtr folder = sidecar ? sidecar->GetParent() : DirEntryRefCountPtr();
        m_hasSidecar.Set(folder ? folder->FolderPathExists(path) != FALSE : PathExists(path));
    }
    return m_hasSidecar.IsYes();
}

CString CAsset::GetOriginalPath()
{
    const COriginalsController* originals =
        m_dataManager != nullptr ? m_dataManager->GetOriginalsController() : nullptr;
    const CString folderName = originals != nullptr ? originals->GetOriginalsFolderName() : CString();
    if (folderName.IsEmpty())
        return {};
    CString folder;
    CString name;
    SplitPath(GetPath(), folder, name, 0);
    return JoinRootPath(JoinRootPath(folder, folderName), name);
}

bool CAsset::HasOriginalSidecar()
{
    const CString original = GetOriginalPath();
    if (original.IsEmpty() || m_dataManager == nullptr)
        return false;
    const DirEntryRefCountPtr sidecar = m_dataManager->GetDirEntryFromPath(original + u".xmp", {});
    return sidecar && sidecar->GetAsset()->Exists(false);
}

bool CAsset::GetAudioNotePath(CString* path)
{
    // The dot of the file name only: a dot in a folder's name would name a
    // file outside the picture.
    const CString full = GetPath();
    const int dot = full.ReverseFind(u'.');
    if (dot < 0 || dot < full.ReverseFind(u'/') || ExtensionOf(FileNameOf(full)).IsEmpty())
        return false;
    *path = full.Left(dot) + u".wav";
    return true;
}

bool CAsset::HasAudioNote(bool cachedOnly, bool refresh)
{
    CriticalSectionLock lock(m_lock);
    if (!cachedOnly && (refresh || !m_row->IsValid(AssetField::HasAudio)) && IsImage()) {
        CString note;
        m_row->hasAudio = GetAudioNotePath(&note) && PathExists(note) ? TriState::kYes : TriState::kNo;
        m_row->MarkValid(AssetField::HasAudio, true);
    }
    return m_row->hasAudio == TriState::kYes;
}

bool CAsset::HasEmbeddedAudio(int mode)
{
    DWORD attributes = 0;
    GetAttributes(&attributes, mode);
    return (attributes & kEmbeddedAudioFlag) != 0;
}

bool CAsset::CopyAudioNote(const CString& target)
{
    const std::unique_ptr<Image> image = OpenImage(2, true);
    if (image != nullptr && image->HasEmbeddedAudio())
        return image->ExtractAudio(target);
    CString note;
    if (!GetAudioNotePath(&note) || !PathExists(note))
        return false;
    std::error_code error;
    return std::filesystem::copy_file(FsPath(note), FsPath(target),
                                      std::filesystem::copy_options::overwrite_existing, error);
}

bool CAsset::DeleteAudioNote()
{
    CString note;
    if (!GetAudioNotePath(&note))
        return false;
    std::error_code error;
    return std::filesystem::remove(FsPath(note), error);
}

bool CAsset::HasEmbeddedColorProfile()
{
    const std::unique_ptr<Image> image = OpenImage(2, true);
    return image != nullptr && image->HasColorProfile();
}

void CAsset::SetSnapshotsText(const std::vector<CString>& names)
{
    CString text;
    for (const CString& name : names)
        text += kOpenTag + EscapeName(name) + kCloseTag;
    CriticalSectionLock lock(m_lock);
    m_row->snapshots = text;
    m_row->MarkValid(AssetField::Snapshots, true);
}

void CAsset::ParseSnapshots(const CString& text, std::vector<CString>* names)
{
    names->clear();
    int position = 0;
    for (int pass = 0; pass < text.GetLength(); ++pass) {
        const int open = text.Find(kOpenTag, position);
        if (open < 0)
            return;
        const int start = open + kOpenLength;
        // Elements may nest: the name runs to the matching closing tag.
        int depth = 1;
        int scan = start;
        int close = -1;
        while (depth > 0) {
            const int nextOpen = text.Find(kOpenTag, scan);
            const int nextClose = text.Find(kCloseTag, scan);
            if (nextClose < 0)
                return;
            if (nextOpen >= 0 && nextOpen < nextClose) {
                ++depth;
                scan = nextOpen + kOpenLength;
            } else {
                --depth;
                close = nextClose;
                scan = nextClose + kCloseLength;
            }
        }
        names->push_back(UnescapeName(text.Mid(start, close - start)));
        position = close + 1;
    }
}

bool CAsset::GetSnapshots(CString* text, int mode)
{
    CriticalSectionLock lock(m_lock);
    bool known = mode == 3 || ((mode == 0 || mode == 1) && EnsureCatalogField(AssetField::Snapshots, mode));
    if (mode == 2)
        known = !IsCatalogDisabled() && ReloadFromCatalog(AssetField::Bit(AssetField::Snapshots));
    if (!known && (mode == 0 || mode == 4 || mode == 5)) {
        // Formats that can be written keep their snapshots with their original.
        CString fromFile;
        if (IsWritableFormat() && GetOriginalSnapshots(&fromFile))
            m_row->snapshots = fromFile;
        else if (!IsWritableFormat())
            ReadTagFromFile(kSnapshotsTag);
        m_row->MarkValid(AssetField::Snapshots, true);
        if (mode == 4 && !IsCatalogDisabled())
            WriteRecord(true, 1);
        known = true;
    }
    *text = m_row->snapshots;
    return known;
}

bool CAsset::GetSnapshotList(std::vector<CString>* names, int mode)
{
    CString text;
    const bool known = GetSnapshots(&text, mode);
    ParseSnapshots(text, names);
    return known;
}

bool CAsset::HasSnapshots(int mode)
{
    CString text;
    GetSnapshots(&text, mode);
    return !text.IsEmpty();
}

bool CAsset::SetSnapshotList(const std::vector<CString>& names, int mode)
{
    CriticalSectionLock lock(m_lock);
    if (mode == 0) {
        const bool toOriginal = IsWritableFormat();
        const bool write = !toOriginal || !names.empty() || HasOriginalSidecar();
        if (write && !WriteOwnTag(toOriginal ? GetOriginalPath() + u".xmp" : GetPath(), kSnapshotsTag, names))
            return false;
    }
    SetSnapshotsText(names);
    if (mode != 2)
        WriteBaseRow();
    return true;
}

std::unique_ptr<Image> CAsset::OpenImage(int mode, bool withSettings)
{
    DirEntryRefCountPtr parent;
    bool online = false;
    {
        CriticalSectionLock lock(m_lock);
        CriticalSectionLock pathLock(m_pathLock);
        if (m_row->path.IsEmpty())
            return nullptr;
        parent = m_parent;
        online = m_row->online != 0;
    }
    const CString path = GetPath();
    std::unique_ptr<Image> image;
    if (!parent) {
        image = Image::ConstructFromFile(path, 0);
    } else if (!online && PathExists(path)) {
        image = parent->OpenImageFromFile(path, mode);
    } else if (m_dataManager != nullptr) {
        // Archive members and device items open through their folder.
        image = parent->OpenImageFromEntry(m_dataManager->GetDirEntryFromPath(path, parent), mode);
    }
    if (image != nullptr && withSettings && !IsWritableFormat()) {
        CriticalSectionLock lock(m_lock);
        if (EnsureCatalogField(AssetField::DevelopSettings, 0))
            image->SetParameterXml(m_row->developSettings);
    }
    return image;
}
