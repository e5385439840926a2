#pragma once
// A folder source as the directory entries use it: the object that lists a
// folder entry's contents and answers the questions about the items in it.
// Each folder kind (file folder, archive, root, offline, online, private,
// null) answers in its own way; an entry makes its folder object on first
// use and forwards folder operations to it.

#include "core/locks/RefCountPtr.h"
#include "platform/text/CString.h"
#include "platform/types/WinTypes.h"

#include <memory>

class CAsset;
class CDirRefTable;
class Image;
class DirEntryRefCountPtr;

// Kind codes of folder objects.
namespace FolderKind {
inline constexpr int None = 0;
inline constexpr int Archive = 1;
inline constexpr int FileFolder = 2;
inline constexpr int Offline = 3;
inline constexpr int PictureDisc = 4;
inline constexpr int Root = 5;
inline constexpr int Null = 6;
inline constexpr int PrivateRoot = 7;
inline constexpr int PrivateArchive = 8;
inline constexpr int Online = 9;
} // namespace FolderKind

class CVirtualFolder {
public:
    virtual ~CVirtualFolder() = default;

    virtual int GetFolderKind() const = 0;
    // The folder's entry moved to path, or was renamed to newName.
    virtual void SetPath(const CString& path) = 0;
    virtual void Rename(const CString& newName) = 0;
    // Lists the folder's contents into receiver; the result is handed back unchanged.
    virtual int List(CDirRefTable& receiver, bool listEverything) = 0;
    // The folder's catalogue identifier; true on success.
    virtual bool GetFolderID(const CString& rootPath, const CString& relativePath, const BYTE* pidl,
                             const DirEntryRefCountPtr& parent, LONG* folderId, bool refresh) = 0;
    // The identifier the folder object already holds; 0 when none.
    virtual LONG GetFolderIDValue() const = 0;
    // Whether an item of this folder is itself a folder.
    virtual bool IsItemFolder(const BYTE* pidl, const CString& path) = 0;
    // Whether the folder holds an item at path.
    virtual bool PathExists(const CString& path) = 0;
    // Whether the folder is kept out of cataloguing.
    virtual bool IsCatalogDisabled(const DirEntryRefCountPtr& parent, const RefCountPtr<CAsset>& asset,
                                   const BYTE* pidl, int mode) = 0;
    // The picture of one of the folder's items, opened through its entry or
    // from a file path; null when the folder cannot open it.
    virtual std::unique_ptr<Image> OpenImageFromEntry(const DirEntryRefCountPtr& item, int mode) = 0;
    virtual std::unique_ptr<Image> OpenImageFromFile(const CString& path, int mode) = 0;
    // Picture discs and offline folders.
    virtual bool IsOfflineFolder() const = 0;
};
