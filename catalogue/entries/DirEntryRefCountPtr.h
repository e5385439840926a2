#pragma once
// A counted handle to a CDirEntry: each non-empty handle holds one reference.
// Entry tables store these by value. A handle itself belongs to one thread at
// a time; different handles to one entry may be used on different threads.

class CDirEntry;

class DirEntryRefCountPtr {
public:
    DirEntryRefCountPtr() noexcept = default;
    // Adds a reference to the entry; a null entry gives an empty handle.
    explicit DirEntryRefCountPtr(CDirEntry* entry) noexcept;
    DirEntryRefCountPtr(const DirEntryRefCountPtr& other) noexcept;
    DirEntryRefCountPtr(DirEntryRefCountPtr&& other) noexcept;
    DirEntryRefCountPtr& operator=(DirEntryRefCountPtr other) noexcept;
    ~DirEntryRefCountPtr() { Reset(); }

    void Reset() noexcept;

    CDirEntry* Get() const noexcept { return m_entry; }
    CDirEntry* operator->() const noexcept { return m_entry; }
    CDirEntry& operator*() const noexcept { return *m_entry; }
    explicit operator bool() const noexcept { return m_entry != nullptr; }

    friend bool operator==(const DirEntryRefCountPtr& a, const DirEntryRefCountPtr& b) noexcept
    {
        return a.m_entry == b.m_entry;
    }

private:
    CDirEntry* m_entry = nullptr;
};
