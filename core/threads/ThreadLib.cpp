#include "core/threads/ThreadLib.h"

#include "core/threads/ThreadLibState.h"
#include "platform/diag/EventLog.h"
#include "platform/sync/Thread.h"
#include "platform/sync/Wait.h"
#include "platform/text/Utf.h"

#include <string>

namespace ThreadLib {

using namespace detail;

namespace detail {

State& TheState()
{
    static State* const state = new State;
    return *state;
}

std::shared_ptr<ThreadRecord> FindSelf()
{
    return TheState().table.Find(::GetCurrentThreadId());
}

void EndRecord(const std::shared_ptr<ThreadRecord>& record)
{
    TheState().table.Unregister(record);
    record->state = Ended;
    for (PtrList<ThreadRecord>* waiters : {&record->pendingSenders, &record->awaitingReply}) {
        while (auto waiter = waiters->PopFront()) {
            (*waiter)->woken = true;
            (*waiter)->wake.notify_all();
        }
    }
    CloseHandle(record->handle);
    record->handle = nullptr;
}

} // namespace detail

namespace {

// The event log's limit for one report.
constexpr std::size_t kMaxReportChars = 1023;

void ReportException(const ThreadRecord& record)
{
    std::u16string text = u"ThreadLib::Thread Exception::";
    {
        Lock lock(TheState().lock);
        text += record.name;
    }
    if (text.size() > kMaxReportChars)
        text.resize(text::CutLength(text, kMaxReportChars));
    diag::ReportEvent(diag::EventType::Error, u"ThreadLib", text);
}

DWORD RunFunction(const ThreadRecord& record)
{
    if (!record.catchExceptions)
        return record.function(record.user);
    try {
        return record.function(record.user);
    } catch (...) {
        ReportException(record);
        return 0;
    }
}

// Every library thread starts here once its start gate opens. The function,
// user pointer and catch flag were set before the gate opened and do not
// change afterwards.
DWORD Entry(void* parameter)
{
    const std::unique_ptr<std::shared_ptr<ThreadRecord>> holder(static_cast<std::shared_ptr<ThreadRecord>*>(parameter));
    const std::shared_ptr<ThreadRecord> record = *holder;
    // A thread killed before it was started, or whose registration failed.
    if (record->function == nullptr)
        return 0;
    const DWORD exitCode = RunFunction(*record);
    Lock lock(TheState().lock);
    // Unless it was given up on, or the library was shut down meanwhile.
    if (record->registered)
        EndRecord(record);
    return exitCode;
}

std::shared_ptr<ThreadRecord> MakeRecord(DWORD id)
{
    auto record = std::make_shared<ThreadRecord>();
    record->id = id;
    record->state = Running;
    return record;
}

} // namespace

DWORD Initialize(DWORD bucketCount, WORD)
{
    State& state = TheState();
    Lock lock(state.lock);
    if (state.table.IsOpen() || !state.table.Reset(bucketCount))
        return 0;
    auto record = MakeRecord(::GetCurrentThreadId());
    if (!state.table.Register(record)) {
        state.table.Clear();
        return 0;
    }
    state.initialRecord = record;
    return record->id;
}

DWORD Initialize(WORD locale)
{
    return Initialize(kDefaultBuckets, locale);
}

DWORD Shutdown()
{
    State& state = TheState();
    Lock lock(state.lock);
    state.table.Clear();
    state.initialRecord.reset();
    return 1;
}

DWORD CreateThread(ThreadFunction function, void* user, BOOL catchExceptions)
{
    return CreateThreadEx(function, user, 0, catchExceptions);
}

DWORD CreateThreadEx(ThreadFunction function, void* user, DWORD stackKiB, BOOL catchExceptions)
{
    if (function == nullptr)
        return 0;
    auto record = MakeRecord(0);
    record->state = Created;
    record->function = function;
    record->user = user;
    record->catchExceptions = catchExceptions != 0;

    // The new thread waits at its start gate, so it can be made before the
    // library's lock is taken; making it takes a while.
    auto holder = std::make_unique<std::shared_ptr<ThreadRecord>>(record);
    DWORD id = 0;
    const HANDLE handle =
        ::CreateThread(nullptr, SIZE_T{stackKiB} * 1024, &Entry, holder.get(), CREATE_SUSPENDED, &id);
    if (handle == nullptr)
        return 0;
    holder.release(); // the thread's entry owns it now

    State& state = TheState();
    Lock lock(state.lock);
    record->id = id;
    record->handle = handle;
    if (!state.table.Register(record)) {
        // Let the thread run to its end without calling the function.
        record->function = nullptr;
        ::ResumeThread(handle);
        return 0;
    }
    return id;
}

DWORD StartThread(DWORD id)
{
    Lock lock(TheState().lock);
    const auto record = TheState().table.Find(id);
    if (!record || record->state != Created || record->handle == nullptr)
        return 0;
    record->state = Running;
    if (::ResumeThread(record->handle) == 0xFFFFFFFFu) {
        record->state = Created;
        return 0;
    }
    return 1;
}

DWORD SuspendThread(DWORD id)
{
    Lock lock(TheState().lock);
    const auto record = TheState().table.Find(id);
    if (!record)
        return 0;
    record->pauseRequested = true;
    return 1;
}

DWORD ResumeThread(DWORD id)
{
    Lock lock(TheState().lock);
    const auto record = TheState().table.Find(id);
    if (!record)
        return 0;
    record->pauseRequested = false;
    record->wake.notify_all();
    return 1;
}

DWORD KillThread(DWORD id, DWORD waitMs)
{
    Lock lock(TheState().lock);
    const auto record = TheState().table.Find(id);
    if (!record)
        return 0;
    record->stopRequested = true;
    record->wake.notify_all();
    // A thread stopping itself ends when its function returns.
    if (id == ::GetCurrentThreadId())
        return 1;
    if (record->state == Created) {
        record->function = nullptr;
        ::ResumeThread(record->handle);
    }
    const HANDLE handle = record->handle;
    if (handle != nullptr) {
        handle->AddRef();
        lock.unlock();
        WaitForSingleObject(handle, waitMs);
        CloseHandle(handle);
        lock.lock();
    }
    if (record->registered)
        EndRecord(record);
    return 1;
}

bool StopRequested()
{
    Lock lock(TheState().lock);
    const auto self = FindSelf();
    return self && self->stopRequested;
}

DWORD ThreadExists(DWORD id)
{
    Lock lock(TheState().lock);
    return TheState().table.Find(id) ? 1 : 0;
}

DWORD SetThreadName(DWORD id, std::u16string_view name)
{
    Lock lock(TheState().lock);
    const auto record = TheState().table.Find(id);
    if (!record)
        return 0;
    record->name.assign(name);
    if (record->handle != nullptr)
        SetThreadDescription(record->handle, record->name.c_str());
    return 1;
}

DWORD SetThreadPriority(DWORD id, DWORD level)
{
    constexpr DWORD kHighestLevel = 4;
    if (level > kHighestLevel)
        return 0;
    Lock lock(TheState().lock);
    const auto record = TheState().table.Find(id);
    if (!record || record->handle == nullptr)
        return 0;
    // Levels 0 to 4 are the priorities lowest (-2) to highest (2).
    return ::SetThreadPriority(record->handle, static_cast<int>(level) - 2) ? 1 : 0;
}

DWORD GetThreadCount()
{
    Lock lock(TheState().lock);
    return TheState().table.Count();
}

DWORD GetCurrentThreadId()
{
    return ::GetCurrentThreadId();
}

DWORD AttachCurrentThread()
{
    State& state = TheState();
    Lock lock(state.lock);
    if (!state.table.IsOpen() || FindSelf())
        return 0;
    return state.table.Register(MakeRecord(::GetCurrentThreadId())) ? 1 : 0;
}

DWORD DetachCurrentThread()
{
    Lock lock(TheState().lock);
    const auto self = FindSelf();
    if (!self)
        return 0;
    EndRecord(self);
    return 1;
}

DWORD StartNamedThread(ThreadFunction function, void* user, std::u16string_view name)
{
    const DWORD id = CreateThread(function, user, TRUE);
    if (id == 0)
        return 0;
    SetThreadName(id, name);
    if (!StartThread(id)) {
        // A thread stopped before it started never runs its function.
        KillThread(id, INFINITE);
        return 0;
    }
    return id;
}

} // namespace ThreadLib
