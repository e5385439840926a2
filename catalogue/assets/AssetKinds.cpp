// The kind and format tests of an asset. Each answer can cost a plug-in
// look-up, a file-system call or opening the picture, so it is computed once
// and kept in a tri-state cache.

#include "catalogue/assets/Asset.h"

#include "catalogue/assets/AssetPaths.h"
#include "catalogue/data/DataManager.h"
#include "catalogue/data/MetadataHandler.h"
#include "catalogue/entries/DirEntry.h"
#include "catalogue/entries/DirRefTable.h"
#include "plugins/host/PlugInFormats.h"
#include "plugins/images/Image.h"
#include "platform/text/WideC.h"

#include <filesystem>

namespace {

// The metadata kinds of the plug-in contract, in the order of CAsset's kind flags.
constexpr GUID kKindIds[] = {
    {0x1FA6DDAE, 0x02FF, 0x4E86, {0x9D, 0xAA, 0x64, 0xB7, 0xE4, 0x25, 0x33, 0x39}}, // comment
    {0x51493775, 0xA5B1, 0x4CA7, {0xBB, 0x31, 0x7C, 0x46, 0x85, 0x6D, 0x35, 0xB9}}, // EXIF
    {0x0FE63733, 0x3850, 0x4A82, {0x82, 0x59, 0x3D, 0x71, 0x76, 0xD8, 0x5D, 0xEA}}, // IPTC
    {0xA9FA7EA2, 0xC613, 0x42F3, {0x88, 0x45, 0xD1, 0x5B, 0x96, 0x45, 0x40, 0x15}}, // own metadata
    {0x5374B17D, 0xFDBE, 0x4355, {0x82, 0xCB, 0xBA, 0x0D, 0x9A, 0x85, 0xEC, 0x4F}}, // colour profile
    {0x71E96A15, 0x9A0D, 0x400A, {0x90, 0xDA, 0x32, 0x35, 0x1F, 0xC2, 0x0C, 0x82}}, // audio
    {0x304286F5, 0xB866, 0x43C8, {0xA3, 0x5C, 0x4C, 0x13, 0x09, 0xC8, 0xE0, 0xFD}}, // media
};

// The catalogue's own root asset, which has no folder above it.
constexpr const WCHAR* kCatalogRootPath = u"qel root";

// The image type's code, which its look-up item holds as text.
LONG CodeOfText(const ImageTypeItem* item)
{
    return item != nullptr ? text::_wtoi(item->text) : 0;
}

} // namespace

bool CAsset::IsFolder(bool orArchive)
{
    if (!m_isFolder.IsKnown() && !TestFolder())
        return false;
    if (m_isFolder.IsYes())
        return true;
    return orArchive && IsArchive();
}

bool CAsset::IsNotFolder()
{
    return !IsFolder(false);
}

bool CAsset::TestFolder()
{
    const DirEntryRefCountPtr parent = [&] {
        CriticalSectionLock lock(m_lock);
        return m_parent;
    }();
    if (!parent) {
        m_isFolder.Set(GetRelativePath() == kCatalogRootPath);
        return true;
    }
    CDirEntry* const owner = m_owner.load(std::memory_order_acquire);
    const DirEntryRefCountPtr folder = owner != nullptr ? owner->GetParent() : DirEntryRefCountPtr();
    if (!folder)
        return false; // undecided: asked again next time
    PidlPtr pidl;
    owner->CopyPidl(&pidl);
    m_isFolder.Set(folder->IsItemFolder(pidl.get(), GetPath()));
    return true;
}

bool CAsset::IsArchive()
{
    if (!m_isArchive.IsKnown()) {
        const IPlugInFormats* plugIns = IPlugInFormats::GetInstance();
        m_isArchive.Set(plugIns != nullptr && plugIns->IsArchiveExtension(GetFileName()) && !IsFolder(false));
    }
    return m_isArchive.IsYes();
}

bool CAsset::IsLink()
{
    if (!m_isLink.IsKnown()) {
        const CString extension = ExtensionOf(GetFileName());
        m_isLink.Set(extension.CompareNoCase(u"lnk") == 0 || extension.CompareNoCase(u"url") == 0);
    }
    return m_isLink.IsYes();
}

bool CAsset::IsImage()
{
    if (!m_isImage.IsKnown())
        m_isImage.Set(TestImage());
    return m_isImage.IsYes();
}

bool CAsset::TestImage()
{
    {
        CriticalSectionLock lock(m_lock);
        if (m_row->IsValid(AssetField::ImageType)) {
            const CMetadataHandler* handler = GetMetadataHandler();
            return handler != nullptr && CodeOfText(handler->GetImageTypeItem(m_row->imageType)) > 1;
        }
    }
    const IPlugInFormats* plugIns = IPlugInFormats::GetInstance();
    if (plugIns == nullptr)
        return false;
    const CString path = GetPath();
    if (plugIns->FormatIdFromExtension(path) >= 2)
        return true;
    if (!plugIns->IsContentProbeEnabled())
        return false;
    const std::unique_ptr<Image> image = Image::ConstructFromFile(path, 0);
    return image != nullptr && image->CanOpen();
}

void CAsset::LoadFormatCaps()
{
    CriticalSectionLock lock(m_lock);
    const IPlugInFormats* plugIns = IPlugInFormats::GetInstance();
    const CString path = GetPath();
    const std::optional<DecoderFormat> found = FindDecoderFormat(plugIns, path);
    if (!found) {
        for (TriState* cache : {&m_formatFlag4, &m_formatFlag4Or8, &m_formatFlag8, &m_isRawLike, &m_pluginFlag})
            cache->Set(false);
        return;
    }
    const DWORD flags = found->format.flags;
    m_formatFlag4.Set((flags & 4) != 0);
    m_formatFlag8.Set((flags & 8) != 0);
    m_formatFlag4Or8.Set((flags & 12) != 0);
    m_pluginFlag.Set((found->plugInFlags & 0x40) != 0);
    // The extension of the file name: a dot in a folder's name makes no format.
    const CString extension = ExtensionOf(GetFileName());
    if (extension.IsEmpty())
        m_isRawLike.Set(false);
    else if (extension.CompareNoCase(u"tif") == 0 || extension.CompareNoCase(u"tiff") == 0)
        m_isRawLike.Set(TestRawTiff(path, *plugIns));
    else
        m_isRawLike.Set((flags & PlugInFormat::kRawCamera) != 0);
}

bool CAsset::TestRawTiff(const CString& path, const IPlugInFormats& plugIns)
{
    // Raw files of some cameras carry the TIFF extension: the decoder that
    // actually opens the file tells.
    const std::unique_ptr<Image> image = Image::ConstructFromFile(path, 0);
    if (image == nullptr || !image->CanOpen())
        return false;
    int formatIndex = 0;
    const std::optional<DecoderPlugIn> decoder = plugIns.FindDecoderByFormatId(image->GetFormatId(), &formatIndex);
    if (!decoder || formatIndex < 0 || formatIndex >= static_cast<int>(decoder->formats.size()))
        return false;
    CString description = decoder->formats[formatIndex].description;
    return description.MakeUpper().Find(u"RAW PLUG-IN") >= 0;
}

bool CAsset::IsRawLike()
{
    if (!m_isRawLike.IsKnown())
        LoadFormatCaps();
    return m_isRawLike.IsYes();
}

bool CAsset::IsMediaFormat()
{
    if (!m_formatFlag4Or8.IsKnown())
        LoadFormatCaps();
    return m_formatFlag4Or8.IsYes();
}

bool CAsset::HasFormatFlag4()
{
    if (!m_formatFlag4.IsKnown())
        LoadFormatCaps();
    return m_formatFlag4.IsYes();
}

bool CAsset::HasFormatFlag8()
{
    if (!m_formatFlag8.IsKnown())
        LoadFormatCaps();
    return m_formatFlag8.IsYes();
}

bool CAsset::IsPluginFlagged()
{
    if (!m_pluginFlag.IsKnown())
        LoadFormatCaps();
    return m_pluginFlag.IsYes();
}

bool CAsset::IsWritableFormat()
{
    if (!m_isWritable.IsKnown()) {
        const CString extension = ExtensionOf(GetFileName());
        const IPlugInFormats* plugIns = IPlugInFormats::GetInstance();
        m_isWritable.Set(!IsRawLike() && !extension.IsEmpty() && plugIns != nullptr &&
                         plugIns->FindEncoderByExtension(extension).has_value());
    }
    return m_isWritable.IsYes();
}

bool CAsset::IsDriveRoot()
{
    if (!m_isDriveRoot.IsKnown())
        m_isDriveRoot.Set(IsRootFolder(GetPath()));
    return m_isDriveRoot.IsYes();
}

bool CAsset::IsShellLibrary()
{
    // Libraries are a Windows shell feature; no folder here is one.
    m_isShellLibrary.Set(false);
    return false;
}

bool CAsset::IsLinksFolder()
{
    m_isLinksFolder.Set(false);
    return false;
}

bool CAsset::IsUnmounted()
{
    // Roots whose volume is absent answer "<Unmounted [id]>" as their path.
    const CString root = GetRootPath();
    return !root.IsEmpty() && root.GetAt(0) == u'<';
}

bool CAsset::IsParentOffline()
{
    const DirEntryRefCountPtr parent = [&] {
        CriticalSectionLock lock(m_lock);
        return m_parent;
    }();
    return parent && parent->IsOfflineFolder();
}

bool CAsset::Exists(bool refresh)
{
    {
        CriticalSectionLock lock(m_lock);
        if (m_row->online != 0)
            return false;
    }
    if (refresh || !m_exists.IsKnown())
        m_exists.Set(TestExists());
    return m_exists.IsYes();
}

bool CAsset::TestExists()
{
    // Runs without the asset's lock: folder objects may call back into the asset.
    const CString path = GetPath();
    DirEntryRefCountPtr folder = [&] {
        CriticalSectionLock lock(m_lock);
        return m_parent;
    }();
    if (folder && folder->GetRootKind() == 16) {
        CDirRefTable listed;
        folder->ListFolder(listed, true);
        for (const DirEntryRefCountPtr& entry : listed) {
            CString listedPath;
            entry->GetPath(&listedPath);
            if (listedPath.CompareNoCase(path) == 0)
                return true;
        }
        return false;
    }
    if (!folder && m_dataManager != nullptr) {
        if (const DirEntryRefCountPtr found = m_dataManager->GetDirEntryFromPath(path, {}))
            folder = found->GetParent();
    }
    if (!folder) {
        std::error_code error;
        return std::filesystem::exists(std::filesystem::path(std::u16string(path.AsView())), error);
    }
    return folder->FolderPathExists(path);
}

void CAsset::SetMetadataKinds(const std::vector<GUID>* kinds)
{
    for (int kind = 0; kind < kMetadataKindCount; ++kind) {
        bool supported = false;
        if (kinds != nullptr) {
            for (const GUID& id : *kinds)
                supported = supported || id == kKindIds[kind];
        }
        m_kinds[kind].Set(supported);
    }
}

void CAsset::SetMetadataKindsFromItem(LONG imageTypeId)
{
    const CMetadataHandler* handler = GetMetadataHandler();
    const ImageTypeItem* item = handler != nullptr ? handler->GetImageTypeItem(imageTypeId) : nullptr;
    SetMetadataKinds(item != nullptr ? handler->GetMetadataKinds(CodeOfText(item)) : nullptr);
}

void CAsset::RefreshMetadataKinds()
{
    CriticalSectionLock lock(m_lock);
    SetMetadataKindsFromItem(m_row->imageType);
}

bool CAsset::SupportsKind(MetadataKind kind, bool* supported, int mode)
{
    CriticalSectionLock lock(m_lock);
    const bool result = mode == 3 || m_kinds[kind].IsKnown() || LoadImageType(mode, nullptr);
    *supported = m_kinds[kind].IsYes();
    return result;
}

bool CAsset::SupportsCommentMetadata(bool* supported, int mode)
{
    return SupportsKind(kComment, supported, mode);
}

bool CAsset::SupportsExifMetadata(bool* supported, int mode)
{
    return SupportsKind(kExif, supported, mode);
}

bool CAsset::SupportsIptcMetadata(bool* supported, int mode)
{
    return SupportsKind(kIptc, supported, mode);
}

bool CAsset::SupportsOwnMetadata(bool* supported, int mode)
{
    return SupportsKind(kOwn, supported, mode);
}

bool CAsset::SupportsColorProfile(bool* supported, int mode)
{
    return SupportsKind(kColorProfile, supported, mode);
}

bool CAsset::SupportsAudioMetadata(bool* supported, int mode)
{
    return SupportsKind(kAudio, supported, mode);
}

bool CAsset::SupportsMediaMetadata(bool* supported, int mode)
{
    return SupportsKind(kMedia, supported, mode);
}
