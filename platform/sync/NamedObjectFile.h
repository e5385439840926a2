#pragma once
// The file that stands for one named object shared by the processes of this
// user, in the user's runtime folder. Byte-range locks of the open file
// description carry the shared state, and the kernel drops them when their
// holder dies:
//  - byte 0, presence: every open handle holds a shared lock on it, so
//    "is any other handle open" is a lock test;
//  - byte 1, guard: held exclusively while a handle is being opened and while
//    the object's record in the file changes;
//  - byte 2, owner: held by the process whose thread owns a named mutex.
// An object whose state is more than a lock keeps a small record in the file.
// The file stays in the folder after the last handle is closed; the next
// first handle starts it afresh.

#include "platform/sync/LastError.h"
#include "platform/types/WinTypes.h"

#include <memory>
#include <mutex>
#include <string_view>
#include <sys/types.h>

class NamedObjectFile {
public:
    static constexpr off_t kOwnerByte = 2;

    // Whether a name argument names an object (null and empty do not).
    static bool IsName(const WCHAR* name) noexcept { return name != nullptr && name[0] != u'\0'; }

    struct Opened {
        std::unique_ptr<NamedObjectFile> file; // null with the last error set on failure
        bool existed = false;                  // another handle had the name open
    };

    // Opens the file of `name` for objects of `kind` ("mutex", "event", ...;
    // each kind has names of its own) and returns it with the guard held until
    // Publish. Without `create`, a name that no handle has open is
    // ERROR_FILE_NOT_FOUND.
    static Opened Open(std::string_view kind, const WCHAR* name, bool create);
    // Registers this handle as open and lets the next opener in.
    void Publish();

    // Opens and publishes an object that keeps a Data record (with an
    // IsValid check) in its file: the first handle writes `record`, a later
    // one reads the record that is there into it.
    template <typename Data>
    static Opened OpenWithRecord(std::string_view kind, const WCHAR* name, bool create, Data& record);

    enum class Update { Written, Unchanged, Busy, Failed };
    // Reads the record under the guard and lets `change` alter it; writes it
    // back when `change` returns true. With `wait` false, a guard held by
    // another process gives Busy at once. Failed sets the last error.
    template <typename Data, typename Change>
    Update Modify(bool wait, Change change);

    bool TryLock(off_t byte);
    void Unlock(off_t byte);

    NamedObjectFile(const NamedObjectFile&) = delete;
    NamedObjectFile& operator=(const NamedObjectFile&) = delete;
    ~NamedObjectFile();

private:
    static constexpr off_t kPresenceByte = 0;
    static constexpr off_t kGuardByte = 1;
    static constexpr off_t kRecordOffset = 16;

    explicit NamedObjectFile(int fd) : m_fd(fd) {}

    bool OthersHaveItOpen() const;
    bool Lock(off_t byte);
    template <typename Data>
    bool ReadRecord(Data& record) const;
    bool Read(void* data, std::size_t size) const;
    bool Write(const void* data, std::size_t size);

    // The descriptor's locks are shared by all threads of the process; this
    // keeps them from changing the record at the same time.
    std::mutex m_serial;
    const int m_fd;
};

template <typename Data>
bool NamedObjectFile::ReadRecord(Data& record) const
{
    if (Read(&record, sizeof record) && record.IsValid())
        return true;
    SetLastError(ERROR_INVALID_HANDLE);
    return false;
}

template <typename Data>
NamedObjectFile::Opened NamedObjectFile::OpenWithRecord(std::string_view kind, const WCHAR* name, bool create,
                                                        Data& record)
{
    Opened opened = Open(kind, name, create);
    if (!opened.file)
        return opened;
    const bool ready = opened.existed ? opened.file->ReadRecord(record) : opened.file->Write(&record, sizeof record);
    if (!ready)
        return {};
    opened.file->Publish();
    return opened;
}

template <typename Data, typename Change>
NamedObjectFile::Update NamedObjectFile::Modify(bool wait, Change change)
{
    std::lock_guard<std::mutex> serial(m_serial);
    if (!wait && !TryLock(kGuardByte))
        return Update::Busy;
    if (wait && !Lock(kGuardByte))
        return Update::Failed;
    Data record;
    Update result = Update::Failed;
    if (ReadRecord(record))
        result = !change(record) ? Update::Unchanged : Write(&record, sizeof record) ? Update::Written : Update::Failed;
    Unlock(kGuardByte);
    return result;
}
