#include "platform/sync/Semaphore.h"

#include "platform/sync/LastError.h"
#include "platform/sync/NamedObjectFile.h"
#include "platform/sync/WaitableObject.h"

#include <memory>

namespace {

class SemaphoreObject : public WaitableObject {
public:
    // Without the state lock. ERROR_SUCCESS or ERROR_TOO_MANY_POSTS.
    virtual DWORD Raise(LONG count, LONG& previous) = 0;
};

// The maximum is checked without overflowing.
bool ExceedsMaximum(LONG count, LONG raise, LONG maximum)
{
    return raise > maximum - count;
}

class LocalSemaphore final : public SemaphoreObject {
public:
    LocalSemaphore(LONG count, LONG maximum) : m_count(count), m_maximum(maximum) {}

    Claim TryClaim(CurrentThread&) override
    {
        if (m_count == 0)
            return Claim::NotReady;
        --m_count;
        return Claim::Taken;
    }

    void UndoClaim(CurrentThread&, Claim) override { ++m_count; }

    DWORD Raise(LONG count, LONG& previous) override
    {
        auto lock = LockState();
        if (ExceedsMaximum(m_count, count, m_maximum))
            return ERROR_TOO_MANY_POSTS;
        previous = m_count;
        m_count += count;
        WakeWaiters();
        return ERROR_SUCCESS;
    }

private:
    LONG m_count;
    LONG m_maximum;
};

struct SharedCount {
    LONG count = 0;
    LONG maximum = 0;

    bool IsValid() const { return maximum > 0 && count >= 0 && count <= maximum; }
};

class NamedSemaphore final : public SemaphoreObject {
public:
    explicit NamedSemaphore(std::unique_ptr<NamedObjectFile> file) : m_file(std::move(file)) {}

    Claim TryClaim(CurrentThread&) override
    {
        const auto takeOne = [](SharedCount& shared) {
            if (shared.count == 0)
                return false;
            --shared.count;
            return true;
        };
        // Another process in the middle of a change is waited out by looking again.
        switch (m_file->Modify<SharedCount>(false, takeOne)) {
        case NamedObjectFile::Update::Written: return Claim::Taken;
        case NamedObjectFile::Update::Failed: return Claim::Failed;
        default: return Claim::NotReady;
        }
    }

    void UndoClaim(CurrentThread&, Claim) override
    {
        LONG previous = 0;
        Add(1, previous);
    }

    DWORD Raise(LONG count, LONG& previous) override
    {
        const DWORD error = Add(count, previous);
        if (error == ERROR_SUCCESS) {
            auto lock = LockState();
            WakeWaiters();
        }
        return error;
    }

    bool ChangesUnseen() const noexcept override { return true; }

private:
    DWORD Add(LONG count, LONG& previous)
    {
        DWORD error = ERROR_SUCCESS;
        const auto add = [&](SharedCount& shared) {
            if (ExceedsMaximum(shared.count, count, shared.maximum)) {
                error = ERROR_TOO_MANY_POSTS;
                return false;
            }
            previous = shared.count;
            shared.count += count;
            return true;
        };
        return m_file->Modify<SharedCount>(true, add) == NamedObjectFile::Update::Failed ? GetLastError() : error;
    }

    std::unique_ptr<NamedObjectFile> m_file;
};

HANDLE OpenNamedSemaphore(const WCHAR* name, bool create, SharedCount shared)
{
    NamedObjectFile::Opened opened = NamedObjectFile::OpenWithRecord("semaphore", name, create, shared);
    if (!opened.file)
        return nullptr;
    SetLastError(opened.existed ? ERROR_ALREADY_EXISTS : ERROR_SUCCESS);
    return new NamedSemaphore(std::move(opened.file));
}

} // namespace

HANDLE CreateSemaphoreW(void*, LONG initialCount, LONG maximumCount, const WCHAR* name)
{
    if (maximumCount <= 0 || initialCount < 0 || initialCount > maximumCount) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    if (NamedObjectFile::IsName(name))
        return OpenNamedSemaphore(name, true, SharedCount{initialCount, maximumCount});
    SetLastError(ERROR_SUCCESS);
    return new LocalSemaphore(initialCount, maximumCount);
}

HANDLE OpenSemaphoreW(DWORD, BOOL, const WCHAR* name)
{
    if (!NamedObjectFile::IsName(name)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    return OpenNamedSemaphore(name, false, SharedCount{});
}

BOOL ReleaseSemaphore(HANDLE handle, LONG releaseCount, LONG* previousCount)
{
    auto* semaphore = HandleAs<SemaphoreObject>(handle);
    if (semaphore == nullptr)
        return FALSE;
    if (releaseCount <= 0) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    LONG previous = 0;
    const DWORD error = semaphore->Raise(releaseCount, previous);
    if (error != ERROR_SUCCESS) {
        SetLastError(error);
        return FALSE;
    }
    if (previousCount != nullptr)
        *previousCount = previous;
    return TRUE;
}
