#pragma once
// The catalogue side of one item that a folder view shows: the item's path
// (relative to a folder-root entry, or absolute for root-level items), a
// private copy of its catalogue asset row with masks of known and changed
// fields, and cached answers about its kind and format. Every entry holds
// one; the folder sources make them. The row is read and written only under
// the asset's lock (see CDirEntry for the order in which locks nest).

#include "catalogue/common/TriState.h"
#include "catalogue/data/MetadataValue.h"
#include "catalogue/entries/DirEntryRefCountPtr.h"
#include "catalogue/records/DBAssetRec.h"
#include "core/locks/RefCountPtr.h"
#include "platform/fs/FindFile.h"
#include "platform/sync/CriticalSection.h"
#include "platform/text/CString.h"

#include <map>
#include <memory>
#include <optional>
#include <vector>

class CCatalogAccess;
class CDataManager;
class CDirEntry;
class CMetadataHandler;
class IPlugInFormats;
class CThumbnailCache;
class Image;
struct TagDisplayNameInfo;
struct ImageTypeItem;

class CAsset {
public:
    // A file or folder under root (absolute path when root is empty); the
    // name is path's last component.
    CAsset(const CString& path, DirEntryRefCountPtr parent, DirEntryRefCountPtr root, CDataManager* dataManager,
           bool folder, bool online);
    // A root-level folder: path is absolute and there is no root entry.
    CAsset(const CString& path, DirEntryRefCountPtr parent, CDataManager* dataManager, bool online);
    // An item found in its folder: the record gives the name, times, size and attributes.
    CAsset(const WIN32_FIND_DATAW& found, DirEntryRefCountPtr parent, DirEntryRefCountPtr root,
           CDataManager* dataManager, bool online);
    // An item read from the catalogue; the asset owns row.
    CAsset(std::unique_ptr<CDBAssetRec> row, DirEntryRefCountPtr parent, DirEntryRefCountPtr root,
           CDataManager* dataManager, bool online);
    CAsset(const CAsset&) = delete;
    CAsset& operator=(const CAsset&) = delete;
    virtual ~CAsset();

    // Paths.
    virtual CString GetPath();
    virtual CString GetRelativePath();
    virtual CString GetRootPath();
    virtual void SetPath(const CString& newPath);
    CString GetFileName();
    CDataManager* GetDataManager() const noexcept { return m_dataManager; }
    LONG GetSerial() const noexcept { return m_serial; }
    bool IsSameAsset(RefCountPtr<CAsset> other) const noexcept { return other && other->m_serial == m_serial; }

    // The catalogue. Mode 0 answers the cached identifier; 1 also finds the
    // asset in the catalogue; 2 also adds it when it is missing.
    LONG GetAssetID(int mode);
    LONG GetFileTypeID();
    LONG GetFolderID();
    void EnsureFolderID();
    void Commit(bool add);
    bool WriteRecord(bool add, int flag);
    bool LoadFromCatalog(const std::vector<int>& fieldIds, ULONGLONG mask);
    bool ReloadFromCatalog(ULONGLONG mask);
    bool LoadFieldValue(int fieldId);
    bool IsScanComplete();
    bool IsCatalogDisabled(int mode = 0);
    // The item left the catalogue: catalogue fields return to their empty
    // values and count as known, so nothing is asked again.
    void ResetCatalogState();
    // Takes over the fields that other knows and this asset does not.
    void MergeRecord(const CDBAssetRec& other);

    // Enters the lock, resolves the folder identifier and hands out the row.
    CDBAssetRec* LockRecord();
    void UnlockRecord();
    virtual void Lock();
    virtual void Unlock();
    void SetParent(const DirEntryRefCountPtr& parent);
    // Sets the owner when none is set, or when forced.
    void SetOwnerEntry(CDirEntry* owner, bool force);

    // Kind and format tests; each answer is computed once and kept.
    bool IsFolder(bool orArchive);
    bool IsNotFolder();
    bool IsArchive();
    bool IsLink();
    bool IsImage();
    bool IsWritableFormat();
    bool IsRawLike();
    bool IsMediaFormat();
    bool HasFormatFlag4();
    bool HasFormatFlag8();
    bool IsPluginFlagged();
    bool IsDriveRoot();
    bool IsShellLibrary();
    bool IsLinksFolder();
    bool IsUnmounted();
    bool IsParentOffline();
    // Online items never exist here; a "no" is kept until refresh.
    bool Exists(bool refresh);

    // Stored fields. Getters take a load mode and answer whether the value
    // could be had; the stored value is handed out either way. Setters take
    // a write mode: 0 the file and the catalogue, 1 the catalogue, 2 memory.
    bool GetSortOrder(LONG* order, int mode);
    void SetSortOrder(LONG order, int mode);
    bool GetModifiedTimeUTC(FILETIME* time);
    bool GetModifiedTime(FILETIME* time, int mode);
    bool GetCreatedTime(FILETIME* time, int mode);
    bool GetAccessedTime(FILETIME* time, int mode);
    bool GetFileSize(double* size, int mode);
    void SetFileSize(double size, int mode);
    bool GetWidth(LONG* width, int mode);
    bool GetHeight(LONG* height, int mode);
    bool GetBitDepth(LONG* bits, int mode);
    bool GetPageCount(LONG* pages, int mode);
    bool GetAttributes(DWORD* attributes, int mode);
    bool SetAttributes(DWORD attributes, int mode);
    void SetWidth(LONG width, int mode);
    void SetHeight(LONG height, int mode);
    void SetBitDepth(LONG bits, int mode);
    void SetPageCount(LONG pages, int mode);
    // The image type's code (the integer its look-up item holds).
    bool GetImageTypeCode(LONG* code, int mode);
    bool SetImageType(LONG code, int mode);
    bool GetCaption(CString* text, int mode);
    bool GetAuthor(CString* text, int mode);
    bool GetNotes(CString* text, int mode);
    bool GetLabel(CString* text, int mode);
    bool HasLabel(int mode);
    bool GetRating(LONG* rating, int mode);
    bool HasRating(int mode);
    bool GetCatalogDate(FILETIME* date, int mode);
    // The date taken, for formats that carry EXIF; mode 0 reads a file not
    // scanned yet when the catalogue has no date.
    bool GetExifDate(FILETIME* date, int mode);
    // Mode 0 writes the date into the file first.
    bool SetExifDate(const FILETIME& date, int mode);
    // Catalogue metadata: false, and nothing changes, while the catalogue
    // gate is closed. Unless noCompare, a new value marks the catalogue's
    // metadata as not yet written into the file.
    bool SetCaption(const CString& text, int mode, bool noCompare);
    bool SetAuthor(const CString& text, int mode, bool noCompare);
    bool SetNotes(const CString& text, int mode, bool noCompare);
    bool SetLabel(const CString& text, int mode, bool noCompare);
    bool SetRating(LONG rating, int mode, bool noCompare);
    bool SetCatalogDate(const FILETIME& date, int mode, bool noCompare);
    bool IsReadOnly(int mode);
    bool IsHidden(int mode);
    // Mode 0 changes the file first; a file that cannot be changed leaves
    // the row as it was.
    bool SetReadOnly(bool on, int mode);
    bool SetHidden(bool on, int mode);
    LONG GetCategoryCount(bool cachedOnly, bool refresh);
    LONG GetKeywordCount(bool cachedOnly, bool refresh);
    LONG GetCollectionCount(bool cachedOnly, bool refresh);
    bool HasCatalogMetadata(bool cachedOnly);
    bool IsEmbedPending();
    // True marks the catalogue's metadata as not yet written into the file.
    void SetEmbedPending(bool on, int mode);
    bool SetModifiedTimeUTC(const FILETIME& time);
    void SetModifiedTime(const FILETIME& time, int mode);
    void SetCreatedTime(const FILETIME& time, int mode);
    void SetAccessedTime(const FILETIME& time, int mode);
    bool GetThumbnailRotated(bool* rotated, int mode);
    void SetThumbnailRotated(bool rotated, int mode);
    bool GetRecordCreatedDate(FILETIME* date, int mode);
    bool GetCatalogModifiedTime(SYSTEMTIME* time, int mode);
    bool IsTagged(int mode);
    // With mark set, a change marks the metadata as not yet embedded.
    bool SetTagged(bool on, int mode, bool mark);
    bool IsOrphan(int mode);
    void SetOrphan(bool on, int mode);
    bool GetRawDate(FILETIME* date, int mode);
    bool SetRawDate(const FILETIME& date, int mode);
    // The counts as the catalogue gave them elsewhere: stored, not written.
    void SetCategoryCount(LONG count);
    void SetKeywordCount(LONG count);
    void SetCollectionCount(LONG count);
    bool HasExifScan();
    void SetHasExifScan(bool scanned);
    void SetHasCatalogScan(bool scanned);
    void SetGeoLookupPending(bool pending);
    bool GetLastScanTime(FILETIME* time);
    void ClearLastScanTime();
    // The place in the category or collection shown; -1 for none. With save
    // it is sent to the catalogue.
    LONG GetCategoryPosition() const;
    LONG GetCollectionPosition() const;
    bool SetCategoryPosition(LONG position, LONG categoryId, bool save);
    bool SetCollectionPosition(LONG position, LONG collectionId, bool save);

    // Loading from the file system and the picture.
    bool LoadFileInfo();
    void SetFileInfo(const WIN32_FIND_DATAW& found);
    bool LoadImageInfo();
    bool LoadImageType(int mode, ImageTypeItem* item);

    // Display texts, made once and kept until a field they show changes.
    bool GetTypeName(CString* text);
    bool GetDimensionsText(CString* text, int mode);
    bool GetOrientationText(CString* text, int mode);
    bool GetSizeText(CString* text, int mode);
    bool GetFileSizeText(CString* text, int mode);
    bool GetUncompressedSizeText(CString* text, int mode);
    // The format's colour mixed half and half with the window colour.
    bool GetFormatColor(int* colour);
    // The window colour for format colours; the window thread sets it at
    // start-up and when the colours change.
    static void SetWindowColor(COLORREF colour) noexcept;
    // The colour of the format of path's extension mixed with the window
    // colour; false when no format claims the extension.
    static bool FormatColorOf(const CString& path, int* colour);

    // Companion files: the XMP sidecar beside the file (name.xmp for raw-like
    // formats, name.ext.xmp for others), the copy in the originals folder and
    // its sidecar, and the ".wav" audio note.
    CString GetSidecarPath();
    DirEntryRefCountPtr GetSidecarEntry();
    bool HasSidecar(bool refresh);
    bool IsSidecarFile();
    // Empty when no originals are kept.
    CString GetOriginalPath();
    bool HasOriginalSidecar();
    // False, with no path, for a name without an extension.
    bool GetAudioNotePath(CString* path);
    bool HasAudioNote(bool cachedOnly, bool refresh);
    bool HasEmbeddedAudio(int mode);
    bool CopyAudioNote(const CString& target);
    bool DeleteAudioNote();
    bool HasEmbeddedColorProfile();

    // Development settings: formats that can be written keep them with their
    // copy in the originals folder, the others in their own XMP.
    virtual bool GetDevelopSettings(CString* text, int mode);
    // A failed write keeps the previous settings. On success the entry's
    // thumbnail leaves the cache once the asset's lock is let go.
    virtual bool SetDevelopSettings(const CString& text, const DirEntryRefCountPtr& entry,
                                    CThumbnailCache* thumbnails, bool refresh);
    virtual bool GetOriginalDevelopSettings(CString* text);
    virtual bool GetOriginalSnapshots(CString* text);
    bool IsDevelopSettingsUsed(bool* used, int mode);
    bool SetDevelopSettingsUsed(bool used, int mode);
    // Settings that crop or rotate get the developed picture's size.
    CString NormalizeDevelopSettings(const CString& text);
    bool IsImageEdited(bool* edited, int mode);
    bool SetImageEdited(bool edited, int mode);
    bool IsDeveloped(bool* developed, int mode, bool force);
    bool SetDeveloped(bool developed, int mode);

    // Snapshots: a list of names kept as one text of "snapshot" elements.
    bool GetSnapshots(CString* text, int mode);
    bool GetSnapshotList(std::vector<CString>* names, int mode);
    bool HasSnapshots(int mode);
    bool SetSnapshotList(const std::vector<CString>& names, int mode);
    void SetSnapshotsText(const std::vector<CString>& names);
    static void ParseSnapshots(const CString& text, std::vector<CString>* names);

    // Metadata values by tag: stored fields, computed texts and the extended
    // values of the catalogue row. Maker-note, keyword, category and
    // collection tags are answered elsewhere.
    bool GetMetadataValue(int tag, MetadataValue* value, int mode);
    bool SetMetadataValue(int tag, const MetadataValue& value, int mode, bool markFlag, bool noCompare);
    // Reads the tag from the picture into the record; true when it was read.
    bool ReadTagFromFile(int tag);
    // Writes the tags' values into the file: comment, then the catalogue's
    // own tags into its XMP, then IPTC and EXIF, each only after the one
    // before succeeded. A value never loaded is not written.
    bool WriteMetadataToFile(const std::vector<int>& tags, bool refresh);
    // Deletes the GPS position and reference tags (141 to 144) from the file.
    bool RemoveGpsTags(const std::vector<int>& tags, bool markFlag);
    bool HasGpsPosition(bool cachedOnly);
    // Reads every tag of the picture again; a position found in it makes a
    // location look-up pending. failed is set when the reader gave up.
    bool RescanEmbeddedMetadata(bool* failed);
    void ResetMetadataCache();
    // Maker-note values as texts, decoded once from the stored maker note.
    bool GetMakerNoteValue(int tag, MetadataValue* value);
    bool CacheMakerNoteText(int tag, const MetadataValue& value);
    // The scan time becomes the file's last-write time.
    void ResetLastScanTime();

    // The item's picture, opened through its folder; the caller owns it.
    std::unique_ptr<Image> OpenImage(int mode, bool withSettings);

    // Metadata kinds of the item's image type.
    bool SupportsCommentMetadata(bool* supported, int mode);
    bool SupportsExifMetadata(bool* supported, int mode);
    bool SupportsIptcMetadata(bool* supported, int mode);
    bool SupportsOwnMetadata(bool* supported, int mode);
    bool SupportsColorProfile(bool* supported, int mode);
    bool SupportsAudioMetadata(bool* supported, int mode);
    bool SupportsMediaMetadata(bool* supported, int mode);
    // All kinds no, then yes for each kind in the list (null: none).
    void SetMetadataKinds(const std::vector<GUID>* kinds);
    void RefreshMetadataKinds();

private:
    enum MetadataKind { kComment, kExif, kIptc, kOwn, kColorProfile, kAudio, kMedia, kMetadataKindCount };

    CAsset(DirEntryRefCountPtr parent, DirEntryRefCountPtr root, CDataManager* dataManager, bool online,
           std::unique_ptr<CDBAssetRec> row, bool rootLevel);
    void SetInitialPath(const CString& path, bool folder);

    CCatalogAccess* GetCatalogAccess() const;
    CMetadataHandler* GetMetadataHandler() const;
    CString GetExtension();
    DirEntryRefCountPtr GetOwnerParent();
    bool TestFolder();
    bool TestImage();
    void LoadFormatCaps();
    bool TestRawTiff(const CString& path, const IPlugInFormats& plugIns);
    bool TestExists();
    bool ResolveAssetID(int mode);
    void WriteBaseRow();
    bool SupportsKind(MetadataKind kind, bool* supported, int mode);
    // Where a missing value comes from: the file system, the picture's
    // header, or (for catalogue metadata) the catalogue alone.
    enum class Policy { File, Image, Catalogue };
    template <class T>
    bool ReadField(T CDBAssetRec::*member, int field, int mode, Policy policy, T* value);
    void StoreImageField(LONG CDBAssetRec::*member, int field, bool sizeTexts, LONG value, int mode);
    void StoreTime(FILETIME CDBAssetRec::*member, int field, const FILETIME& time, int mode);
    void SetScanFlag(BYTE CDBAssetRec::*member, int field, bool on);
    void StoreFlag(BYTE CDBAssetRec::*member, int field, bool on, int mode);
    void StoreCount(LONG CDBAssetRec::*member, ULONGLONG bits, LONG count);
    bool SendPosition(LONG* stored, LONG position, LONG groupId, bool save, bool collection);
    bool EnsureSourcedField(int field, int mode, Policy policy);
    bool EnsureMetaField(int field, int mode);
    bool EnsureCatalogField(int field, int mode);
    bool LoadFields(ULONGLONG mask);
    void StoreField(int field, int mode);
    bool SetCatalogText(CString CDBAssetRec::*member, int field, const CString& text, int mode, bool noCompare);
    bool SetFileAttribute(BYTE CDBAssetRec::*member, int field, DWORD attribute, bool on, int mode);
    LONG GetCount(LONG CDBAssetRec::*member, ULONGLONG bits, bool cachedOnly, bool refresh);
    void MarkEmbedPending();
    void TouchCatalogModifiedTime();
    void EmptyImageTexts(bool sizeTexts);
    void SetImageTypeFromCode(LONG code);
    bool FormatKilobytes(LONGLONG bytes, CString* text);
    bool GetFieldValue(const TagDisplayNameInfo& info, MetadataValue* value, int mode);
    bool SetFieldValue(const TagDisplayNameInfo& info, const MetadataValue& value, int mode);
    bool SupportsTagKind(int tag, int mode);
    bool WriteTagToFile(int tag, const MetadataValue& value);
    bool IsValueLoaded(int tag);
    void RefreshAfterWrite();
    bool IsMakerNoteText(int tag);
    void FillMakerNoteTexts();
    DirEntryRefCountPtr GetOriginalEntry();
    bool EditedFromOriginals();
    bool ReadOriginalTag(int tag, DirEntryRefCountPtr* original);
    bool WriteOwnTag(const CString& path, int tag, MetadataValue::Payload payload);
    void SetMetadataKindsFromItem(LONG imageTypeId);
    void ForgetFormat();

    const LONG m_serial;
    CDataManager* const m_dataManager;
    DirEntryRefCountPtr m_parent;
    const DirEntryRefCountPtr m_root;
    std::unique_ptr<CDBAssetRec> m_row;
    const bool m_rootLevel;
    std::atomic<CDirEntry*> m_owner{nullptr};

    TriState m_isLink;
    TriState m_isDriveRoot;
    TriState m_isFolder;
    TriState m_isArchive;
    TriState m_formatFlag4;
    TriState m_formatFlag4Or8;
    TriState m_formatFlag8;
    TriState m_isImage;
    TriState m_isWritable;
    TriState m_isRawLike;
    TriState m_exists;
    TriState m_isShellLibrary;
    TriState m_isLinksFolder;
    TriState m_pluginFlag;
    TriState m_hasSidecar;
    TriState m_isSidecarFile;
    TriState m_kinds[kMetadataKindCount];

    // Display texts; empty until made.
    CString m_typeName;
    CString m_dimensionsText;
    CString m_orientationText;
    CString m_sizeText;
    CString m_fileSizeText;
    CString m_uncompressedText;
    int m_formatColor = -1;
    // Maker-note texts by tag, made on first use.
    struct MakerNoteTextCache {
        std::map<int, CString> texts;
        bool filled = false;
    };
    std::optional<MakerNoteTextCache> m_makerNotes;
    LONG m_categoryPosition = -1;
    LONG m_collectionPosition = -1;

    // Re-entrant: some operations enter it twice.
    mutable CRITICAL_SECTION m_lock;
    // Guards the stored path alone, beside m_lock (writers hold both). It is
    // innermost, so the entry-handle lock may read an asset's path.
    mutable CRITICAL_SECTION m_pathLock;
};
