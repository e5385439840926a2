#pragma once
// The catalogue's data layer as the entries of one window set share it: the
// definitions of the catalogue's metadata fields, the catalogue access, the
// metadata handler and the folder-root registry's services.
//
// A data manager on its own has no catalogue and no folder registry: its
// look-ups find nothing and its caches hold nothing. Once a folder-root
// registry is made (CreateFolderRootRegistry) the entry look-ups, listings
// and folder objects are the registry's; the data layer's full manager
// answers the rest.

#include "catalogue/data/MetadataFieldDefs.h"
#include "catalogue/entries/DirEntryRefCountPtr.h"
#include "catalogue/entries/DirRefTable.h"
#include "catalogue/folders/VirtualFolder.h"
#include "core/locks/RefCountPtr.h"
#include "platform/text/CString.h"

#include <memory>

class CCatalogAccess;
class CMetadataHandler;
class CMetadataLibWrapper;
class CColorProfileCache;
class CPreviewService;
class COriginalsController;
class CDirEntry;
class CFolderRootRegistry;

// What a folder entry hands over when it asks for its folder object.
struct FolderObjectRequest {
    CString rootPath;
    CString relativePath;
    const BYTE* pidl = nullptr;
    DirEntryRefCountPtr parent;
    bool isArchiveFile = false;
    int rootKind = 0;
    DirEntryRefCountPtr context;
};

class CDataManager {
public:
    CDataManager();
    CDataManager(const CDataManager&) = delete;
    CDataManager& operator=(const CDataManager&) = delete;
    // A derived manager destroys the registry in its own destructor
    // (DestroyFolderRootRegistry) when its overrides answer the registry's
    // call-backs.
    virtual ~CDataManager();

    // Makes the folder-root registry with its built-in roots; once.
    void CreateFolderRootRegistry();
    void DestroyFolderRootRegistry();
    // Null before CreateFolderRootRegistry.
    CFolderRootRegistry* GetFolderRootRegistry() const noexcept { return m_folderRoots.get(); }

    const CMetadataFieldDefs& GetMetadataFieldDefs() const noexcept { return m_fieldDefs; }
    // For filling the definitions while the catalogue opens.
    CMetadataFieldDefs& GetMetadataFieldDefs() noexcept { return m_fieldDefs; }

    // Null while no catalogue is open.
    virtual CCatalogAccess* GetCatalogAccess() { return nullptr; }
    virtual CMetadataHandler* GetMetadataHandler() { return nullptr; }
    // Null when files' metadata cannot be read or written.
    virtual CMetadataLibWrapper* GetMetadataLibWrapper() { return nullptr; }
    // Null when the data manager keeps none.
    virtual CColorProfileCache* GetColorProfileCache() { return nullptr; }
    virtual CPreviewService* GetPreviewService() { return nullptr; }
    // Null when no originals are kept.
    virtual COriginalsController* GetOriginalsController() { return nullptr; }
    // The folder-root registry's entry for a path, made on demand under parent.
    virtual DirEntryRefCountPtr GetDirEntryFromPath(const CString& path, const DirEntryRefCountPtr& parent);
    // Lists the folder's entries into out before it returns; non-zero on
    // success. Unless quiet, a path that cannot be resolved is reported to
    // the user and the call succeeds with no entries. Without a registry
    // nothing can be listed.
    virtual int BrowsePath(const CString& path, CDirRefTable& out, bool quiet);
    // The folder object of a folder entry; empty when the root is not known.
    virtual RefCountPtr<CVirtualFolder> CreateFolderObject(const FolderObjectRequest& request);
    // Asks the folder-root registry to drop its cached handle of the entry.
    // Called with the entry-handle lock held, which the registry's cache
    // takes too.
    virtual void ReleaseCachedEntry(CDirEntry* entry);
    // The catalogue's identifier of the root that holds rootPath; 0 when it
    // has none (or, without create, none yet). trusted tells whether the
    // root's file system keeps exact file times.
    virtual LONGLONG GetFolderRootID(const CString& /*rootPath*/, const CString& /*relativePath*/,
                                     const BYTE* /*pidl*/, int /*folderKind*/, bool /*create*/, bool* /*trusted*/)
    {
        return 0;
    }
    // The data manager's own sort setting, passed to the entry comparison.
    virtual int GetSortOption() const { return 0; }
    // The flag the data manager was made with; 0 for the program's own.
    virtual int GetModeFlag() const { return 0; }
    // Asks the folder-root registry to close the folder object it holds open
    // for the folder at relativePath under rootPath; nothing when none is open.
    virtual void CloseOpenFolder(const CString& /*rootPath*/, const CString& /*relativePath*/) {}
    // The user's cloud-storage folder in mode 0; other modes look nowhere.
    virtual bool GetOneDriveFolder(CString* /*path*/, int /*mode*/) { return false; }

private:
    CMetadataFieldDefs m_fieldDefs;
    std::unique_ptr<CFolderRootRegistry> m_folderRoots;
};
