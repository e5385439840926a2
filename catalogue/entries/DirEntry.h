#pragma once
// One picture (or other file) of a catalogue as the programs pass it around:
// its asset identifier, the data layer of its catalogue and its metadata
// values. Entries live on the heap and are shared between threads through
// DirEntryRefCountPtr; the last handle to let go deletes the entry.
//
// Reading and writing metadata goes to the entry's catalogue record, which
// the catalogue-backed entries implement.

#include "catalogue/entries/DirEntryRefCountPtr.h"
#include "platform/text/CString.h"
#include "platform/types/WinTypes.h"

#include <atomic>

class CDataManager;
class MetadataValue;

class CDirEntry {
public:
    // The data manager is the catalogue's and outlives its entries.
    CDirEntry(LONG assetId, CDataManager* dataManager) noexcept : m_assetId(assetId), m_dataManager(dataManager) {}
    CDirEntry(const CDirEntry&) = delete;
    CDirEntry& operator=(const CDirEntry&) = delete;

    void AddRef() noexcept;
    // Deletes the entry when this was the last reference.
    void Release() noexcept;

    LONG GetAssetID() const noexcept { return m_assetId; }
    // Null for an entry that belongs to no catalogue.
    CDataManager* GetDataManager() const noexcept { return m_dataManager; }

    // Non-zero when the entry has the field and `count` values starting at
    // `values` were filled.
    virtual BOOL GetMetadataValue(int field, MetadataValue* values, int count, DWORD flags) = 0;
    // Writes `count` values starting at `values` into the entry's record.
    virtual BOOL SetMetadataValue(int field, const MetadataValue* values, int count, DWORD flags) = 0;

protected:
    // Only Release deletes an entry.
    virtual ~CDirEntry() = default;

private:
    std::atomic<LONG> m_refCount{0};
    const LONG m_assetId;
    CDataManager* const m_dataManager;

public:
    // Identity, kind, path, size, parent, existence, shortcut target,
    // catalogue record and caption as the group tables, file utilities and
    // description import use them. The base answers as an entry that knows
    // none of them.
    virtual int GetUniqueID();
    virtual BOOL IsFolder(int mode, int bFollow, int bResolve);
    virtual void GetPath(CString* out, int bFollow);
    virtual BOOL GetFileSize(double* size, int mode);
    virtual void GetParent(DirEntryRefCountPtr* out, int bFollow);
    virtual BOOL IsSameEntry(DirEntryRefCountPtr other);
    virtual BOOL IsSameAsset(DirEntryRefCountPtr other);
    virtual BOOL Exists(int bRefresh, int bFollow);
    virtual BOOL IsLink();
    virtual void GetLinkTarget(DirEntryRefCountPtr* out, int bRefresh, int bCachedOnly);
    virtual LONG GetAssetID(int mode);
    virtual BOOL SetCaption(const CString& text, int setterMode, int bNoCompare);
};
