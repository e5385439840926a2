#pragma once
// Entries and a grouper for group-table tests. An entry carries what the
// grouper answers for it (a value title with its key, or keywords) and what
// the table asks of it (asset, folder flag, cached size, path, parent); the
// spec's id only names the entry in the tests. Everything is fixed at construction, so any thread may read it.

#include "catalogue/assets/Asset.h"
#include "catalogue/data/MetadataGrouper.h"
#include "catalogue/entries/DirEntry.h"
#include "catalogue/entries/DirEntryRefCountPtr.h"

#include <atomic>
#include <optional>
#include <utility>
#include <vector>

namespace grouptest {

inline std::atomic<int> g_liveEntries{0};

struct EntrySpec {
    int uniqueId = 0;
    int assetSerial = 0;
    bool folder = false;
    CString value{};
    ULONGLONG key = 0;
    std::vector<CString> keywords{};
    std::optional<double> cachedSize{};
    CString path{};
    DirEntryRefCountPtr parent{};
};

class GroupTestEntry final : public CDirEntry {
public:
    explicit GroupTestEntry(EntrySpec spec, CDataManager* dataManager = nullptr)
        : CDirEntry(RefCountPtr<CAsset>(), nullptr, spec.parent, dataManager, nullptr), m_spec(std::move(spec))
    {
        ++g_liveEntries;
    }

    const EntrySpec& Spec() const { return m_spec; }

    BOOL IsFolder(int, int, int) override { return m_spec.folder; }
    void GetPath(CString* out, int) override { *out = m_spec.path; }
    BOOL GetFileSize(double* size, int mode) override
    {
        if (mode != 3 || !m_spec.cachedSize)
            return FALSE;
        *size = *m_spec.cachedSize;
        return TRUE;
    }
    BOOL IsSameAsset(const DirEntryRefCountPtr& other) override
    {
        const auto* entry = dynamic_cast<GroupTestEntry*>(other.GetPtr());
        return entry != nullptr && entry->m_spec.assetSerial == m_spec.assetSerial;
    }

private:
    ~GroupTestEntry() override { --g_liveEntries; }

    EntrySpec m_spec;
};

inline DirEntryRefCountPtr MakeEntry(EntrySpec spec, CDataManager* dataManager = nullptr)
{
    return DirEntryRefCountPtr(new GroupTestEntry(std::move(spec), dataManager));
}

inline const EntrySpec& SpecOf(const DirEntryRefCountPtr& entry)
{
    return static_cast<GroupTestEntry*>(entry.GetPtr())->Spec();
}

class FakeGrouper final : public CMetadataGrouper {
public:
    static constexpr const WCHAR* kNoValueTitle = u"No value";

    bool GetGroupTitle(const DirEntryRefCountPtr& entry, CString& title, int, int, ULONGLONG& key) const override
    {
        key = 0;
        const EntrySpec& spec = SpecOf(entry);
        if (spec.folder)
            return false;
        title = spec.value;
        key = spec.key;
        return true;
    }

    bool GetGroupTitles(const DirEntryRefCountPtr& entry, std::vector<CString>& titles) const override
    {
        const EntrySpec& spec = SpecOf(entry);
        if (spec.folder)
            return false;
        titles = spec.keywords;
        return true;
    }

    void GetNoValueTitle(int, CString& title) const override { title = kNoValueTitle; }
};

} // namespace grouptest
