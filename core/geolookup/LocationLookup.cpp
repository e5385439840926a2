#include "core/geolookup/LocationLookup.h"

#include "core/geolookup/LocationLookupJob.h"
#include "core/threads/ThreadLib.h"
#include "core/threads/ThreadPool.h"

#include <memory>
#include <utility>

namespace {

constexpr DWORD kNormalPriority = 2;

struct LookupWorker {
    LocationLookupProc procedure;
    std::unique_ptr<CLocationLookupJob> job;
};

// The job is destroyed however the procedure ends, so the worker always
// leaves the registry and a window waiting for it to stop never waits in vain.
DWORD RunLookupWorker(void* user)
{
    const std::unique_ptr<LookupWorker> worker(static_cast<LookupWorker*>(user));
    return worker->procedure(*worker->job);
}

} // namespace

DWORD StartLocationLookup(CString text, CDirRefTable entries, CGeoLookupReceiver* receiver,
                          LocationLookupProc procedure)
{
    CThreadPool* const registry = GetSharedThreadPool();
    if (registry == nullptr || receiver == nullptr || procedure == nullptr)
        return 0;
    auto token = std::make_shared<CThreadPool::CQuitThread>();
    auto worker = std::make_unique<LookupWorker>(LookupWorker{
        procedure, std::make_unique<CLocationLookupJob>(std::move(text), std::move(entries), token, receiver)});

    // Exceptions are caught at the worker's entry and reported, so a failing
    // look-up ends its thread and never the program.
    const DWORD threadId = ThreadLib::CreateThread(&RunLookupWorker, worker.get(), TRUE);
    if (threadId == 0)
        return 0;
    ThreadLib::SetThreadPriority(threadId, kNormalPriority);
    registry->Add(token, threadId);
    if (!ThreadLib::StartThread(threadId)) {
        // A thread stopped before it started never runs, so the job is still
        // ours; destroying it takes the token out of the registry again.
        ThreadLib::KillThread(threadId, INFINITE);
        return 0;
    }
    worker.release(); // the worker's now
    return threadId;
}
