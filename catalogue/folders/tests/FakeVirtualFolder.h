#pragma once
// A folder object whose answers a test sets, counting what it is asked.

#include "catalogue/entries/DirEntry.h"
#include "catalogue/entries/DirRefTable.h"
#include "catalogue/folders/VirtualFolder.h"
#include "plugins/images/Image.h"

#include <atomic>
#include <functional>
#include <set>

namespace cataloguetest {

class FakeVirtualFolder final : public CVirtualFolder {
public:
    explicit FakeVirtualFolder(int kind = FolderKind::FileFolder) : CVirtualFolder(nullptr, kind), kind(kind) {}

    int GetFolderKind() const override { return kind; }
    void SetPath(const CString& path) override { lastPath = path; }
    void Rename(const CString& newName) override { lastName = newName; }
    int GetEntries(const DirEntryRefCountPtr&, CDirRefTable& receiver, const IBrowseCancel*, bool, bool) override
    {
        ++listings;
        for (const DirEntryRefCountPtr& entry : contents)
            receiver.Append(entry);
        return 1;
    }
    bool GetFolderID(const CString&, const CString&, const BYTE*, const DirEntryRefCountPtr&, LONG* id,
                     bool) override
    {
        ++folderIdRequests;
        *id = folderId;
        return folderId != 0;
    }
    LONG GetFolderIDValue() const override { return folderId; }
    bool IsItemFolder(const BYTE*, const CString& path) override
    {
        ++itemFolderQuestions;
        return folders.count(path) != 0;
    }
    bool PathExists(const CString& path) override
    {
        ++existenceQuestions;
        if (onPathExists)
            onPathExists();
        return existing.count(path) != 0;
    }
    bool IsCatalogDisabled(const DirEntryRefCountPtr&, const RefCountPtr<CAsset>&, const BYTE*, int) override
    {
        return catalogDisabled;
    }
    std::unique_ptr<Image> OpenImageFromEntry(const DirEntryRefCountPtr& item, int) override
    {
        ++entryOpens;
        if (!item)
            return nullptr;
        CString path;
        item->GetPath(&path);
        return Image::ConstructFromFile(path, 0);
    }
    std::unique_ptr<Image> OpenImageFromFile(const CString& path, int) override
    {
        ++fileOpens;
        return Image::ConstructFromFile(path, 0);
    }
    bool IsOfflineFolder() const override { return kind == FolderKind::Offline || kind == FolderKind::PictureDisc; }

    int kind;
    CString lastPath;
    CString lastName;
    LONG folderId = 0;
    bool catalogDisabled = false;
    std::set<CString> folders;
    std::set<CString> existing;
    CDirRefTable contents;
    std::function<void()> onPathExists;
    std::atomic<int> listings{0};
    std::atomic<int> entryOpens{0};
    std::atomic<int> fileOpens{0};
    std::atomic<int> folderIdRequests{0};
    std::atomic<int> itemFolderQuestions{0};
    std::atomic<int> existenceQuestions{0};
};

} // namespace cataloguetest
