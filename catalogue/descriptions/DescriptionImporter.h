#pragma once
// Imports the descriptions that file managers keep in "descript.ion" (or
// another "*.ion" file) of a folder as the catalogue captions of the files
// they name. The work runs on any thread: folders are walked by absolute
// paths (the process's current folder is never changed), symbolic links to
// folders are not followed, and a cancel flag stops it between entries.

#include "catalogue/entries/DirRefTable.h"
#include "platform/text/CString.h"

#include <atomic>
#include <functional>
#include <vector>

class CDataManager;
class IProgress;
class ResourceStrings;

class CDescriptionImporter {
public:
    // Text of the progress window of a folder-list import.
    static constexpr UINT kFolderListTextId = 17209;

    // Called after each entry with the number of entries done.
    using EntryDone = std::function<void(int done)>;

    explicit CDescriptionImporter(CDataManager& dataManager) : m_dataManager(dataManager) {}

    // Gives each entry named in the description file (without regard to
    // case) its description as caption; a shortcut passes it to its target.
    // Returns the number of captions set; stops before the next entry once
    // cancel is set.
    int ApplyDescriptions(const CDirRefTable& entries, const CString& descriptionFile, const std::atomic<bool>& cancel,
                          const EntryDone& entryDone = {}) const;
    // The folder's entries; false when it cannot be listed.
    bool ListFolder(const CString& folder, CDirRefTable& entries) const;

    // Every folder below root, each one's sub-folders before it, in the order
    // the file system lists them; root itself is not included. Stops listing
    // once cancel is set.
    static std::vector<CString> FoldersBelow(const CString& root, const std::atomic<bool>& cancel);
    // The folder's "descript.ion", else its first "*.ion" file; empty when neither exists.
    static CString FindDescriptionFile(const CString& folder);

    // For each folder name (absolute, or relative to sourceRoot) with a
    // description file, applies it to the entries of targetRoot/name. The
    // progress window counts the folders and is asked for cancellation.
    void ImportFolders(const std::vector<CString>& folders, const CString& targetRoot, const CString& sourceRoot,
                       IProgress& progress, const ResourceStrings& strings) const;

private:
    CDataManager& m_dataManager;
};
