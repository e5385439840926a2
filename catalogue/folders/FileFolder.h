#pragma once
// The folder source of file-system folders: directories on local,
// removable, optical and network mounts and the user's special folders. It
// lists a folder in one pass over the directory, making every child's entry
// straight from its find record; answers what may be done in the folder;
// probes once whether files and sub-folders can be made there; and tells
// whether the folder has sub-folders, keeping the answer in the folder's
// catalogue record where the file system's times can be trusted.

#include "catalogue/folders/VirtualFolder.h"

#include <atomic>

class CFileFolder final : public CVirtualFolder {
public:
    // Drop effects: copy, move and link.
    static constexpr int kAllDropEffects = 7;

    CFileFolder(CDataManager* dataManager, bool rootFlag);
    ~CFileFolder() override;

    int GetEntries(const DirEntryRefCountPtr& folderEntry, CDirRefTable& out, const IBrowseCancel* job,
                   bool firstFourPictures, bool addSpecialRoots) override;
    bool HasSubfolders(const DirEntryRefCountPtr& folderEntry, bool countArchives, bool includeHidden,
                       bool useCache) override;

    // Write probes, run once per folder object; a failure's system message
    // goes to errorText, then and on every later call.
    bool CanCreateFile(const CString& path, CString* errorText);
    bool CanCreateSubfolder(const CString& path, CString* errorText);
    bool CanWriteItems() const { return true; }
    bool AcceptsItems() const { return true; }
    int GetDropEffects() const { return kAllDropEffects; }
    // What may be done with an item of the folder, by the file system's permissions.
    bool CanRename(const CString& itemPath) const;
    bool CanDelete(const CString& itemPath) const { return CanRename(itemPath); }
    bool CanMove(const CString& itemPath) const { return CanRename(itemPath); }
    bool CanCopy(const CString& itemPath) const;
    bool IsFileSystem() const { return true; }
    // The DRIVE_* code of the mount that holds path, asked until it is known.
    UINT GetDriveType(const CString& path);
    // False on removable and optical drives.
    bool IsOnFixedDrive(const CString& path);

private:
    struct Probe {
        std::atomic<bool> pending{true};
        bool result = true;
        CString errorText;
    };
    bool RunProbe(Probe& probe, CString* errorText, bool (*attempt)(const CString&, CString*), const CString& path);
    bool ListFileSystem(const DirEntryRefCountPtr& folderEntry, CDirRefTable& out, const IBrowseCancel* job,
                        bool firstFourPictures);
    bool SearchSubfolders(const CString& path, bool countArchives, bool includeHidden);

    std::atomic<UINT> m_driveType{0};
    Probe m_fileProbe;
    Probe m_folderProbe;
    CRITICAL_SECTION m_probeLock;
    // Serialises the sub-folder search of one folder.
    CRITICAL_SECTION m_searchLock;
};
