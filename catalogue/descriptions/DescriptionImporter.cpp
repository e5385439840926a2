#include "catalogue/descriptions/DescriptionImporter.h"

#include "catalogue/data/DataManager.h"
#include "catalogue/entries/DirEntry.h"
#include "core/files/DescriptionFile.h"
#include "core/format/ResourceStrings.h"
#include "core/path/PathStrings.h"
#include "core/progress/IProgress.h"
#include "platform/fs/FileAttributes.h"
#include "platform/fs/FindFile.h"

namespace {

// Captions are written to the catalogue (setter mode 1); comparing with the
// old value is left on, so a changed caption is marked as not yet in the file.
constexpr int kWriteCatalogue = 1;
// Reading the asset identifier in this mode adds the item to the catalogue.
constexpr int kAddToCatalogue = 2;

CString Joined(const CString& folder, const CString& name)
{
    CString path;
    CombinePath(path, folder, name);
    return path;
}

CString FileNamePart(const CString& path)
{
    CString folder;
    CString name;
    SplitPath(path, folder, name, 0);
    return name;
}

// The names in a folder that match the pattern, "." and ".." left out.
template <class Visit>
void ForEachMatch(const CString& folder, const WCHAR* pattern, Visit visit)
{
    WIN32_FIND_DATAW found;
    HANDLE find = FindFirstFileW(Joined(folder, pattern), &found);
    if (find == INVALID_HANDLE_VALUE)
        return;
    do {
        const CString name(found.cFileName);
        if (name != u"." && name != u".." && !visit(name, found.dwFileAttributes))
            break;
    } while (FindNextFileW(find, &found));
    FindClose(find);
}

void CollectFolders(const CString& folder, const std::atomic<bool>& cancel, std::vector<CString>& out)
{
    ForEachMatch(folder, u"*", [&](const CString& name, DWORD attributes) {
        if (cancel)
            return false;
        const CString child = Joined(folder, name);
        if ((attributes & FILE_ATTRIBUTE_DIRECTORY) != 0 && !IsSymbolicLinkW(child)) {
            CollectFolders(child, cancel, out);
            out.push_back(child);
        }
        return true;
    });
}

} // namespace

int CDescriptionImporter::ApplyDescriptions(const CDirRefTable& entries, const CString& descriptionFile,
                                            const std::atomic<bool>& cancel, const EntryDone& entryDone) const
{
    const DescriptionFile descriptions(descriptionFile, false, false, true);
    if (descriptions.GetCount() == 0)
        return 0;
    int captions = 0;
    int done = 0;
    for (const DirEntryRefCountPtr& entry : entries) {
        if (cancel)
            break;
        CString path;
        entry->GetPath(&path, 0);
        const CStringA name(FileNamePart(path));
        const char* description = path.IsEmpty() ? nullptr : descriptions.Lookup(name.GetString());
        if (description != nullptr) {
            DirEntryRefCountPtr target = entry;
            if (entry->IsLink())
                entry->GetLinkTarget(&target, 0, 0);
            if (target) {
                target->GetAssetID(kAddToCatalogue);
                if (target->SetCaption(CString(description), kWriteCatalogue, 0))
                    ++captions;
            }
        }
        if (entryDone)
            entryDone(++done);
    }
    return captions;
}

bool CDescriptionImporter::ListFolder(const CString& folder, CDirRefTable& entries) const
{
    return m_dataManager.BrowsePath(folder, entries, true) != 0;
}

std::vector<CString> CDescriptionImporter::FoldersBelow(const CString& root, const std::atomic<bool>& cancel)
{
    std::vector<CString> folders;
    CollectFolders(root, cancel, folders);
    return folders;
}

CString CDescriptionImporter::FindDescriptionFile(const CString& folder)
{
    const CString standard = Joined(folder, u"descript.ion");
    const DWORD attributes = GetFileAttributesW(standard);
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0)
        return standard;
    CString first;
    ForEachMatch(folder, u"*.ion", [&](const CString& name, DWORD found) {
        if ((found & FILE_ATTRIBUTE_DIRECTORY) != 0)
            return true;
        first = Joined(folder, name);
        return false;
    });
    return first;
}

void CDescriptionImporter::ImportFolders(const std::vector<CString>& folders, const CString& targetRoot,
                                         const CString& sourceRoot, IProgress& progress,
                                         const ResourceStrings& strings) const
{
    const std::atomic<bool> neverCancelled{false};
    bool started = false;
    LONG handled = 0;
    for (const CString& name : folders) {
        if (progress.IsCancelled())
            return;
        ++handled;
        const bool absolute = name.GetLength() > 0 && name[0] == u'/';
        const CString descriptionFile = FindDescriptionFile(absolute ? name : Joined(sourceRoot, name));
        if (descriptionFile.IsEmpty()) {
            if (started)
                progress.SetPos(handled);
            continue;
        }
        if (!started) {
            const std::u16string text = strings.LoadString(kFolderListTextId).value_or(u"");
            progress.SetRange(text, 0, static_cast<LONG>(folders.size()), 1, u"", true);
            started = true;
        }
        progress.SetText(descriptionFile.AsView());
        CDirRefTable entries;
        if (ListFolder(Joined(targetRoot, name), entries))
            ApplyDescriptions(entries, descriptionFile, neverCancelled);
        progress.SetPos(handled);
    }
}
