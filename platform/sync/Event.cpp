#include "platform/sync/Event.h"

#include "platform/sync/LastError.h"
#include "platform/sync/NamedObjectFile.h"
#include "platform/sync/WaitableObject.h"

#include <memory>

namespace {

class EventObject : public WaitableObject {
public:
    // Without the state lock; false with the last error set when the state
    // could not be changed.
    virtual bool Set() = 0;
    virtual bool Reset() = 0;
};

class LocalEvent final : public EventObject {
public:
    LocalEvent(bool manualReset, bool signalled) : m_manualReset(manualReset), m_signalled(signalled) {}

    Claim TryClaim(CurrentThread&) override
    {
        if (!m_signalled)
            return Claim::NotReady;
        if (!m_manualReset)
            m_signalled = false;
        return Claim::Taken;
    }

    void UndoClaim(CurrentThread&, Claim) override { m_signalled = true; }

    bool Set() override
    {
        auto lock = LockState();
        m_signalled = true;
        // Every waiter looks; the first to take the lock consumes an
        // auto-reset signal and the others sleep again.
        WakeWaiters();
        return true;
    }

    bool Reset() override
    {
        auto lock = LockState();
        m_signalled = false;
        return true;
    }

private:
    const bool m_manualReset;
    bool m_signalled;
};

struct SharedEventState {
    LONG signalled = 0;
    LONG manualReset = 0;

    bool IsValid() const { return (signalled == 0 || signalled == 1) && (manualReset == 0 || manualReset == 1); }
};

class NamedEvent final : public EventObject {
public:
    explicit NamedEvent(std::unique_ptr<NamedObjectFile> file) : m_file(std::move(file)) {}

    Claim TryClaim(CurrentThread&) override
    {
        bool taken = false;
        const auto take = [&taken](SharedEventState& state) {
            taken = state.signalled != 0;
            if (!taken || state.manualReset != 0)
                return false;
            state.signalled = 0;
            return true;
        };
        // Another process in the middle of a change is waited out by looking again.
        if (m_file->Modify<SharedEventState>(false, take) == NamedObjectFile::Update::Failed)
            return Claim::Failed;
        return taken ? Claim::Taken : Claim::NotReady;
    }

    void UndoClaim(CurrentThread&, Claim) override { Store(1); }

    bool Set() override
    {
        if (!Store(1))
            return false;
        auto lock = LockState();
        WakeWaiters();
        return true;
    }

    bool Reset() override { return Store(0); }

    bool ChangesUnseen() const noexcept override { return true; }

private:
    bool Store(LONG signalled)
    {
        const auto store = [signalled](SharedEventState& state) {
            state.signalled = signalled;
            return true;
        };
        return m_file->Modify<SharedEventState>(true, store) != NamedObjectFile::Update::Failed;
    }

    std::unique_ptr<NamedObjectFile> m_file;
};

HANDLE CreateNamedEvent(const WCHAR* name, SharedEventState state)
{
    NamedObjectFile::Opened opened = NamedObjectFile::OpenWithRecord("event", name, true, state);
    if (!opened.file)
        return nullptr;
    SetLastError(opened.existed ? ERROR_ALREADY_EXISTS : ERROR_SUCCESS);
    return new NamedEvent(std::move(opened.file));
}

} // namespace

HANDLE CreateEventW(void*, BOOL manualReset, BOOL initialState, const WCHAR* name)
{
    if (NamedObjectFile::IsName(name))
        return CreateNamedEvent(name, SharedEventState{initialState ? 1 : 0, manualReset ? 1 : 0});
    SetLastError(ERROR_SUCCESS);
    return new LocalEvent(manualReset != FALSE, initialState != FALSE);
}

BOOL SetEvent(HANDLE handle)
{
    auto* event = HandleAs<EventObject>(handle);
    return event != nullptr && event->Set() ? TRUE : FALSE;
}

BOOL ResetEvent(HANDLE handle)
{
    auto* event = HandleAs<EventObject>(handle);
    return event != nullptr && event->Reset() ? TRUE : FALSE;
}
