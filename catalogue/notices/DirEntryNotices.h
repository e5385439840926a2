#pragma once
// Notices that entries changed, appeared or went away, sent synchronously
// between frames, panes and trees. Each holds its own handles, so a receiver
// may keep copies of them after the send, when the sender destroys the notice.

#include "catalogue/entries/DirEntryRefCountPtr.h"
#include "catalogue/entries/DirRefTable.h"
#include "core/observer/CrossModeUpdate.h"
#include "core/observer/UpdateType.h"

#include <memory>

// Entries added to a folder; the value is the sender's, passed through.
class DirEntriesAddedUT : public UpdateType {
public:
    static constexpr DWORD kKind = 13;
    DirEntriesAddedUT() noexcept : UpdateType(kKind) {}

    DirEntryRefCountPtr m_folder;
    CDirRefTable m_entries;
    DWORD m_value = 0;
};

class DirEntriesDeletedUT : public UpdateType {
public:
    static constexpr DWORD kKind = 14;
    DirEntriesDeletedUT() noexcept : UpdateType(kKind) {}

    CDirRefTable m_entries;
};

class DirEntriesChangedUT : public UpdateType {
public:
    static constexpr DWORD kKind = 17;
    DirEntriesChangedUT() noexcept : UpdateType(kKind) {}

    CDirRefTable m_entries;
};

// The folders whose contents a file list now shows; the two values are the
// sender's, passed through.
class FoldersUpdatedUT : public UpdateType {
public:
    static constexpr DWORD kKind = 19;
    FoldersUpdatedUT() noexcept : UpdateType(kKind) {}

    DWORD m_value1 = 0;
    DWORD m_value2 = 0;
    CDirRefTable m_folders;
};

// A folder tree expanded or collapsed a folder; the other frames' trees follow.
class FolderTreeExpansionSyncUT : public CrossModeUpdate {
public:
    static constexpr DWORD kKind = 78;
    // The sender owner only identifies the sending tree; it is never followed.
    FolderTreeExpansionSyncUT(const void* pSenderOwner, DirEntryRefCountPtr folder, bool bExpanded)
        : CrossModeUpdate(kKind), m_pSenderOwner(pSenderOwner), m_folder(std::move(folder)), m_bExpanded(bExpanded)
    {
    }

    std::unique_ptr<CrossModeUpdate> Clone() const override
    {
        return std::make_unique<FolderTreeExpansionSyncUT>(m_pSenderOwner, m_folder, m_bExpanded);
    }

    const void* m_pSenderOwner;
    DirEntryRefCountPtr m_folder;
    bool m_bExpanded;
};
