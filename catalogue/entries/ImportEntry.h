#pragma once
// An object on a camera, phone or scanner (a device, a storage, a folder or
// a picture) shown in the import dialog's file list. It is no file: it has
// no catalogue record, keeps what the device told about the object, answers
// dates from the object's creation date, most catalogue questions with no,
// and allows copying only. The device sources derive their entries from it
// and answer IsFolder, the path, the sizes and the creation date from the
// device.

#include "catalogue/entries/DirEntry.h"
#include "imaging/dib/DIBPtr.h"

#include <mutex>
#include <vector>

class IImportEntry : public CDirEntry {
public:
    explicit IImportEntry(CDataManager* dataManager);

    // Returns a reused entry to the empty state; the source name is kept.
    virtual void ResetImportState();

    // Filled by the device sources while they enumerate a device.
    void AddChild(DirEntryRefCountPtr child);
    std::vector<DirEntryRefCountPtr> GetChildren() const;
    void SetDisplayPath(const CString& path);
    // The path text shown to the user (device name and folders).
    virtual void GetDisplayPath(CString* path);
    void SetItemID(const CString& itemId);
    CString GetItemID() const;
    void SetThumbnail(const CDIBPtr& thumbnail);
    // The thumbnail the device delivered.
    CDIBPtr GetThumbnail() const;
    using CDirEntry::GetThumbnail;
    // A value the device controller keeps for the object; -1 when unset.
    void SetCookie(DWORD cookie);
    DWORD GetCookie() const;
    void SetSourceName(const CString& name);
    CString GetSourceName() const;

    BOOL IsFolder(int mode, int follow = 1, int resolve = 1) override = 0;
    void GetRelativePath(CString* path) override;
    void SetPath(const CString& path) override;
    int GetTag() override;
    // Every date of a device object is its creation date.
    bool GetModifiedTime(FILETIME* time, int mode) override;
    bool GetAccessedTime(FILETIME* time, int mode) override;
    bool GetCatalogDate(FILETIME* date, int mode) override;
    bool GetExifDate(FILETIME* date, int mode) override;
    bool GetLastScanTime(FILETIME* time) override;
    BOOL IsNavigable() override;
    BOOL IsOfflineItem() override;
    // "width x height"; false unless the device gave both.
    bool GetSizeText(CString* text, int mode) override;
    // Whole kilobytes, cut, and the unit.
    bool GetFileSizeText(CString* text, int mode) override;
    bool GetFormatColor(int* colour) override;
    // The type name of the path's extension; nothing is read from the device.
    bool GetTypeName(CString* text) override;
    BOOL IsFileLike(int refresh, int resolve) override;
    bool IsImage() override;
    BOOL NewMetadataValue(int field, MetadataValue** out, int mode, int resolve) override;
    LONG GetAssetUniqueID() override;
    // 1 for folders, else the image type code.
    LONG GetFileTypeID() override;
    // Raw by the decoder's flag, never for names without extension or with a
    // TIFF extension.
    bool IsRawFormat() override;
    // The display name, the source name (6), the size text (9), the
    // creation date (10) and the dimensions (49); nothing else.
    BOOL GetMetadataValue(int field, MetadataValue* value, int mode, int resolve) override;

protected:
    ~IImportEntry() override = default;

private:
    // The members below are read and written under m_membersLock.
    template <class T>
    T Read(const T& member) const
    {
        std::lock_guard lock(m_membersLock);
        return member;
    }
    template <class T>
    void Write(T& member, const T& value)
    {
        std::lock_guard lock(m_membersLock);
        member = value;
    }

    mutable std::mutex m_membersLock;
    std::vector<DirEntryRefCountPtr> m_children;
    CString m_displayPath;
    CString m_itemId;
    CDIBPtr m_thumbnail;
    DWORD m_cookie = static_cast<DWORD>(-1);
    CString m_sourceName;
};
