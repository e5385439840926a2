#include "platform/sync/Mutex.h"

#include "platform/sync/CurrentThread.h"
#include "platform/sync/LastError.h"
#include "platform/sync/MutexObject.h"
#include "platform/sync/NamedObjectFile.h"

#include <memory>

namespace {

// Within this process every handle is a mutex of its own: a thread that owns
// the name through one handle and waits through another waits like any other
// thread until the first handle is released.
class NamedMutexObject final : public MutexObject {
public:
    explicit NamedMutexObject(std::unique_ptr<NamedObjectFile> file) : m_file(std::move(file)) {}

    bool ChangesUnseen() const noexcept override { return true; }

private:
    bool TakeAcrossProcesses() override { return m_file->TryLock(NamedObjectFile::kOwnerByte); }
    void GiveUpAcrossProcesses() override { m_file->Unlock(NamedObjectFile::kOwnerByte); }

    std::unique_ptr<NamedObjectFile> m_file;
};

void TakeForCaller(MutexObject& mutex)
{
    auto lock = WaitableObject::LockState();
    mutex.TryClaim(CurrentThread::Get());
}

HANDLE OpenNamedMutex(const WCHAR* name, bool create, bool initialOwner)
{
    NamedObjectFile::Opened opened = NamedObjectFile::Open("mutex", name, create);
    if (!opened.file)
        return nullptr;
    NamedObjectFile& shared = *opened.file;
    auto* mutex = new NamedMutexObject(std::move(opened.file));
    // Taken before the guard opens, so that no other process gets in between.
    if (initialOwner && !opened.existed)
        TakeForCaller(*mutex);
    shared.Publish();
    SetLastError(opened.existed ? ERROR_ALREADY_EXISTS : ERROR_SUCCESS);
    return mutex;
}

} // namespace

HANDLE CreateMutexW(void*, BOOL initialOwner, const WCHAR* name)
{
    if (NamedObjectFile::IsName(name))
        return OpenNamedMutex(name, true, initialOwner != FALSE);
    auto* mutex = new MutexObject;
    if (initialOwner)
        TakeForCaller(*mutex);
    SetLastError(ERROR_SUCCESS);
    return mutex;
}

HANDLE OpenMutexW(DWORD, BOOL, const WCHAR* name)
{
    if (!NamedObjectFile::IsName(name)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    return OpenNamedMutex(name, false, false);
}

BOOL ReleaseMutex(HANDLE handle)
{
    auto* mutex = HandleAs<MutexObject>(handle);
    if (mutex == nullptr)
        return FALSE;
    auto lock = WaitableObject::LockState();
    const DWORD error = mutex->ReleaseOwnership(CurrentThread::Get());
    if (error != ERROR_SUCCESS) {
        SetLastError(error);
        return FALSE;
    }
    return TRUE;
}
