#pragma once
// The target of a web shortcut: an entry that carries only the web address.
// It has no asset, folder object, parent or data manager and shows as a
// plain, inert item: its path and names are the address, every test is
// false, every count 0, every catalogue value absent, and what would change
// something does nothing. Most of that is what an entry without an asset
// answers already; the operations here answer differently.

#include "catalogue/entries/DirEntry.h"

class CDirEntryURL final : public CDirEntry {
public:
    explicit CDirEntryURL(const CString& url);

    const CString& GetURL() const noexcept { return m_url; }

    void GetPath(CString* path, int follow = 0) override;
    void GetFileName(CString* name, int follow = 0) override;
    void GetDisplayName(CString* name) override;
    void SetPath(const CString& path) override;
    void Rename(const CString& newName, const CString& newPath, PidlPtr newPidl) override;
    void SetDisplayName(const CString& name) override;
    void SetParent(const DirEntryRefCountPtr& parent) override;
    PidlPtr GetPidl(int follow) override;
    int CopyPidl(PidlPtr* pidl) override;
    std::optional<ShellFolder> GetShellFolder() override;
    BOOL IsNavigable() override;
    int GetFolderKind() override;
    BOOL GetMetadataValue(int field, MetadataValue* value, int mode, int resolve) override;
    void DumpToDebugger() override;
    // Positions and orders are -1, "none", rather than 0.
    bool GetSortOrder(LONG* order, int mode) override;
    LONG GetCategoryPosition() override;
    LONG GetCollectionPosition() override;
    LONG GetAssetUniqueID() override;
    bool GetCatalogModifiedTime(SYSTEMTIME* time, int mode) override;

private:
    ~CDirEntryURL() override = default;

    const CString m_url;
};
