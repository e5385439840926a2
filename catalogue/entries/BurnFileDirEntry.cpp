#include "catalogue/entries/BurnFileDirEntry.h"

#include "catalogue/assets/Asset.h"

#include <utility>

CBurnFileDirEntry::CBurnFileDirEntry(CBurnFile* file, DirEntryRefCountPtr entry)
    : CDirEntry(RefCountPtr<CAsset>(), nullptr, DirEntryRefCountPtr(), entry->GetDataManager(), entry->GetTag(), 0,
                nullptr),
      m_file(file),
      m_entry(std::move(entry))
{
}

#define KORVANE_DEFINE_FORWARDED(ret, name, params, args)                                                     \
    ret CBurnFileDirEntry::name params                                                                         \
    {                                                                                                          \
        return m_entry->name args;                                                                             \
    }
KORVANE_BURN_FILE_FORWARDED_OPERATIONS(KORVANE_DEFINE_FORWARDED)
#undef KORVANE_DEFINE_FORWARDED
