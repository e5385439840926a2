#pragma once
// An entry whose catalogue record is a map of field texts, for tests of code
// that reads and writes entries through an entry's metadata values. It counts its live instances so tests can
// tell when the last handle let go.

#include "catalogue/assets/Asset.h"
#include "catalogue/data/MetadataFieldDefs.h"
#include "catalogue/data/MetadataValue.h"
#include "catalogue/entries/DirEntry.h"
#include "catalogue/entries/DirEntryRefCountPtr.h"

#include <atomic>
#include <filesystem>
#include <map>
#include <mutex>
#include <optional>

namespace cataloguetest {

inline std::atomic<int> g_liveEntries{0};

// A file-system path as the entries hold it.
inline CString PathText(const std::filesystem::path& path)
{
    return CString(path.u16string());
}

class FakeDirEntry final : public CDirEntry {
public:
    explicit FakeDirEntry(LONG assetId, CDataManager* dataManager = nullptr)
        : CDirEntry(MakeAsset(assetId, dataManager), nullptr, DirEntryRefCountPtr(), dataManager, nullptr),
          m_textRecord(true)
    {
        ++g_liveEntries;
    }

    // An entry over a given asset, as the folder sources make them.
    FakeDirEntry(RefCountPtr<CAsset> asset, DirEntryRefCountPtr parent, CDataManager* dataManager, int tag,
                 int rootKind, const BYTE* pidl = nullptr)
        : CDirEntry(std::move(asset), pidl, std::move(parent), dataManager, tag, rootKind, nullptr)
    {
        ++g_liveEntries;
    }
    // Under a parent whose tag it inherits.
    FakeDirEntry(RefCountPtr<CAsset> asset, DirEntryRefCountPtr parent, CDataManager* dataManager)
        : CDirEntry(std::move(asset), nullptr, std::move(parent), dataManager, nullptr)
    {
        ++g_liveEntries;
    }

    // A root whose volume is absent answers such a text as its path.
    void SetRootPathText(const CString& text) { m_rootPathText = text; }
    void GetRootPath(CString* path) override
    {
        if (m_rootPathText.IsEmpty())
            CDirEntry::GetRootPath(path);
        else
            *path = m_rootPathText;
    }

    void SetText(int field, const CString& text)
    {
        std::lock_guard lock(m_lock);
        m_texts[field] = text;
    }

    std::optional<CString> GetText(int field) const
    {
        std::lock_guard lock(m_lock);
        const auto found = m_texts.find(field);
        return found != m_texts.end() ? std::optional<CString>(found->second) : std::nullopt;
    }

    int GetWriteCount() const
    {
        std::lock_guard lock(m_lock);
        return m_writes;
    }

    BOOL GetMetadataValue(int field, MetadataValue* values, int mode, int resolve) override
    {
        if (!m_textRecord)
            return CDirEntry::GetMetadataValue(field, values, mode, resolve);
        std::lock_guard lock(m_lock);
        const auto found = m_texts.find(field);
        if (found == m_texts.end() || values == nullptr)
            return FALSE;
        values->SetString(MetadataFieldDef{field}, found->second);
        return TRUE;
    }

    BOOL SetMetadataValue(int field, const MetadataValue* values, int mode, DWORD flags) override
    {
        if (!m_textRecord)
            return CDirEntry::SetMetadataValue(field, values, mode, flags);
        if (values == nullptr)
            return FALSE;
        CString text;
        values->GetDisplayString(text);
        std::lock_guard lock(m_lock);
        m_texts[field] = text;
        ++m_writes;
        return TRUE;
    }

private:
    ~FakeDirEntry() override { --g_liveEntries; }

    // A file asset already bound to its catalogue record.
    static RefCountPtr<CAsset> MakeAsset(LONG assetId, CDataManager* dataManager)
    {
        auto row = std::make_unique<CDBAssetRec>();
        row->assetId = assetId;
        row->name = u"picture.jpg";
        return RefCountPtr<CAsset>(new CAsset(std::move(row), {}, {}, dataManager, false));
    }

    // Entries made with only an asset identifier keep their values as texts;
    // the others answer as every entry does.
    const bool m_textRecord = false;
    CString m_rootPathText;
    mutable std::mutex m_lock;
    std::map<int, CString> m_texts;
    int m_writes = 0;
};

// A handle to a new fake entry, and the entry itself for setting it up.
inline DirEntryRefCountPtr MakeFakeEntry(LONG assetId, CDataManager* dataManager = nullptr,
                                         FakeDirEntry** created = nullptr)
{
    auto* entry = new FakeDirEntry(assetId, dataManager);
    if (created != nullptr)
        *created = entry;
    return DirEntryRefCountPtr(entry);
}

// A handle to a new entry over a new file or folder asset at path (absolute
// when root is empty).
inline DirEntryRefCountPtr MakeEntry(const CString& path, DirEntryRefCountPtr parent, CDataManager* dataManager,
                                     bool folder = false, int rootKind = 0, DirEntryRefCountPtr root = {})
{
    RefCountPtr<CAsset> asset(new CAsset(path, parent, std::move(root), dataManager, folder, false));
    return DirEntryRefCountPtr(new FakeDirEntry(std::move(asset), std::move(parent), dataManager, 0, rootKind));
}

// A root-level folder entry.
inline DirEntryRefCountPtr MakeRootEntry(const CString& path, CDataManager* dataManager, int rootKind = 5)
{
    RefCountPtr<CAsset> asset(new CAsset(path, DirEntryRefCountPtr(), dataManager, false));
    return DirEntryRefCountPtr(new FakeDirEntry(std::move(asset), DirEntryRefCountPtr(), dataManager, 0, rootKind));
}

} // namespace cataloguetest
