#pragma once
// A file placed in the burn basket, as the basket's list shows it: the
// basket's record of the file (its name on the disc) and the file's ordinary
// entry, which answers the operations of BurnFileDirEntryOperations.h with
// the same arguments. The basket entry's own members are not consulted for
// them, so a change of the ordinary entry shows at once.

#include "catalogue/entries/BurnFileDirEntryOperations.h"
#include "catalogue/entries/DirEntry.h"

class CBurnFile;

class CBurnFileDirEntry : public CDirEntry {
public:
    // entry is the file's ordinary entry and must not be null; file is not owned.
    CBurnFileDirEntry(CBurnFile* file, DirEntryRefCountPtr entry);

    CBurnFile* GetBurnFile() const noexcept { return m_file; }
    const DirEntryRefCountPtr& GetWrappedEntry() const noexcept { return m_entry; }

#define KORVANE_DECLARE_FORWARDED(ret, name, params, args) ret name params override;
    KORVANE_BURN_FILE_FORWARDED_OPERATIONS(KORVANE_DECLARE_FORWARDED)
#undef KORVANE_DECLARE_FORWARDED

protected:
    ~CBurnFileDirEntry() override = default;

private:
    CBurnFile* const m_file;
    const DirEntryRefCountPtr m_entry;
};
