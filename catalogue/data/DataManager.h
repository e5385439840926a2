#pragma once
// The catalogue's data layer as the entries of one catalogue share it. This is
// the part that code outside the catalogue relies on: the definitions of the
// catalogue's metadata fields.

#include "catalogue/data/MetadataFieldDefs.h"
#include "catalogue/entries/DirEntryRefCountPtr.h"
#include "catalogue/entries/DirRefTable.h"
#include "platform/text/CString.h"

class CDataManager {
public:
    CDataManager() = default;
    CDataManager(const CDataManager&) = delete;
    CDataManager& operator=(const CDataManager&) = delete;
    virtual ~CDataManager() = default;

    const CMetadataFieldDefs& GetMetadataFieldDefs() const noexcept { return m_fieldDefs; }
    // For filling the definitions while the catalogue opens.
    CMetadataFieldDefs& GetMetadataFieldDefs() noexcept { return m_fieldDefs; }

    // The folder-root registry's entry for a path under the given parent, made
    // on demand; out is left empty when the path cannot be resolved, which is
    // all a data manager without a registry can answer.
    virtual void GetDirEntryFromPath(DirEntryRefCountPtr* out, const CString& path, void* reserved,
                                     DirEntryRefCountPtr parent, int flags);
    // Lists the folder's entries into out before it returns; non-zero on
    // success. Unless quiet, a path that cannot be resolved is reported to
    // the user and the call succeeds with no entries. Without a registry
    // nothing can be listed.
    virtual int BrowsePath(const CString& path, CDirRefTable& out, bool quiet);

private:
    CMetadataFieldDefs m_fieldDefs;
};
