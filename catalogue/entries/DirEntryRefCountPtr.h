#pragma once
// A counted handle to a CDirEntry: each non-empty handle holds one reference.
// Entry tables store these by value. A handle itself belongs to one thread at
// a time; different handles to one entry may be used on different threads.
//
// The count lives in the entry, so two handles made from one raw pointer
// share it and compare equal; wrapping an entry twice never deletes it twice.
//
// When a release leaves one reference, the entry's data manager is asked to
// drop the folder-root registry's cached handle of it: an entry that only the
// registry still holds goes then. A caller may never assume that an entry it
// let go of is still alive.

#include "platform/sync/CriticalSection.h"

class CDirEntry;

class DirEntryRefCountPtr {
public:
    DirEntryRefCountPtr() noexcept = default;
    // Adds a reference to the entry; a null entry gives an empty handle.
    explicit DirEntryRefCountPtr(CDirEntry* entry) noexcept;
    DirEntryRefCountPtr(const DirEntryRefCountPtr& other) noexcept;
    DirEntryRefCountPtr(DirEntryRefCountPtr&& other) noexcept;
    DirEntryRefCountPtr& operator=(const DirEntryRefCountPtr& other) noexcept;
    DirEntryRefCountPtr& operator=(DirEntryRefCountPtr&& other) noexcept;
    ~DirEntryRefCountPtr() { Release(); }

    // Lets go of the held entry (if any) and holds entry instead.
    void Attach(CDirEntry* entry) noexcept;
    // Lets go of the held entry; the handle is empty afterwards.
    void Release() noexcept;

    CDirEntry* GetPtr() const noexcept { return m_entry; }
    CDirEntry* operator->() const noexcept { return m_entry; }
    CDirEntry& operator*() const noexcept { return *m_entry; }
    bool IsNull() const noexcept { return m_entry == nullptr; }
    explicit operator bool() const noexcept { return m_entry != nullptr; }

    friend bool operator==(const DirEntryRefCountPtr& a, const DirEntryRefCountPtr& b) noexcept
    {
        return a.m_entry == b.m_entry;
    }
    friend bool operator==(const DirEntryRefCountPtr& a, const CDirEntry* b) noexcept { return a.m_entry == b; }

private:
    CDirEntry* m_entry = nullptr;
};

// The process-wide entry-handle lock. Releases that may end an entry's life
// (the count falling to 1 or 0) run inside it, and the folder-root registry's
// entry cache takes it for its own look-ups, so a registry look-up never
// meets an entry that a release is about to drop. Recursive: the registry's
// drop releases a handle again from inside a release. Created on first use
// and never destroyed.
CRITICAL_SECTION& GetEntryHandleLock() noexcept;
