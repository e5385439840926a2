#pragma once
// Base of the request servers: one front-desk thread receives requests from
// any library thread through synchronous thread messages and serves them
// itself or hands them to workers, by thread model. A subclass overrides
// HandleRequest and, where needed, the start, pause and stop hooks.
//
// In models 1 to 4 HandleRequest must answer the requester itself with
// ThreadLib::ReplyThreadMessageFor(requester, GetFrontDeskThreadId(), reply)
// once it has copied its arguments, because they live in the requester's
// frame only until then. HandleRequest runs on several workers at once there
// and protects the subclass's own state.

#include "core/buffers/FieldRecord.h"
#include "core/records/PtrList.h"
#include "core/records/RecordTable.h"
#include "core/threads/ThreadLib.h"

#include <atomic>
#include <condition_variable>
#include <initializer_list>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>

class Service {
public:
    enum ThreadModel : DWORD {
        FrontDesk_SingleThreaded = 0,
        MultiUnboundedNonpool = 1,   // one new worker per request
        MultiBoundedNonpool = 2,     // up to the limit; idle workers end
        MultiStaticPool = 3,         // exactly the limit, made at start
        MultiBoundedDynamicPool = 4, // up to the limit, made on demand
    };
    // Request codes of the control requests; a subclass numbers its own from 3.
    enum ControlCode : LONG { StartRequest = 0, StopRequest = 1, PauseRequest = 2 };
    static constexpr DWORD kDefaultWorkerLimit = 20;

    // workerCount is the limit of models 2 to 4 (0 gives 20).
    Service(std::u16string_view name, DWORD model, DWORD workerCount);
    Service(const Service&) = delete;
    Service& operator=(const Service&) = delete;
    // Stops no thread: a subclass stops the service before it goes.
    virtual ~Service();

    // Starts the front desk (and the pool of model 3) and runs OnStart there;
    // bucketCount sizes the worker table's index. False when started already.
    virtual bool Start(DWORD bucketCount);
    // Idle pool workers end and busy ones stop at their next request; only
    // Stop is served afterwards. False when paused already.
    virtual bool Pause();
    // Ends the workers, then the front desk; requests still waiting are
    // answered 0. False when the front desk could not be reached.
    virtual bool Stop();
    bool IsStarted() const noexcept { return m_started; }

    // Sends a request (the first argument is its code) and waits for the
    // answer's code; 0 when refused or not served.
    LONG PostRequest(std::initializer_list<ULONG_PTR> arguments);

    DWORD GetFrontDeskThreadId() const noexcept { return m_frontDesk; }
    DWORD GetBusyWorkerCount() const;

protected:
    virtual bool OnStart() { return true; }
    virtual bool OnPause() { return true; }
    virtual bool OnStop() { return true; }
    virtual void OnFrontDeskBegin() {}
    virtual void OnFrontDeskEnd() {}
    virtual void OnWorkerBegin() {}
    virtual void OnWorkerEnd() {}
    virtual LONG HandleRequest(DWORD requester, DWORD count, const ULONG_PTR* arguments);
    virtual bool PauseWorkers();
    virtual bool StopWorkers();

    bool AddWorker(const WorkerEntry& entry);
    bool RemoveWorker(const WorkerEntry& entry);
    bool AddIdleWorker(const WorkerEntry& entry);
    bool TakeIdleWorker(WorkerEntry& entry);

private:
    using ThreadMessage = ThreadLib::ThreadMessage;
    enum class Desk { Serve, End };

    static DWORD FrontDeskThread(void* self);
    static DWORD PoolWorkerThread(void* self);
    static DWORD SingleRequestWorkerThread(void* self);

    bool CreateContainers(DWORD bucketCount);
    bool LaunchFrontDesk();
    // Sends a control request; false when the front desk did not answer.
    bool SendControl(ControlCode code, LONG& answer);

    DWORD RunFrontDesk();
    Desk Dispatch(DWORD sender, const ThreadMessage& message);
    Desk HandleControl(DWORD sender, LONG code);
    void HandleModelRequest(DWORD sender, RequestRecord& request);
    void HandleReadyWorker(DWORD worker);
    void StartOneRequestWorker(DWORD requester, RequestRecord& request);
    void GiveToIdleWorkerOrQueue(DWORD requester, RequestRecord& request);
    DWORD CreateWorker(ThreadLib::ThreadFunction function, std::u16string_view name);
    DWORD RunPoolWorker();
    DWORD RunSingleRequestWorker();
    void AnswerQueuedRequests();
    void WorkerFinished();
    void WaitForFinishedWorkers();

    static bool Reply(DWORD to, LONG code, void* data = nullptr);
    DWORD WorkerCount() const;

    const std::u16string m_name;
    const DWORD m_model;
    const DWORD m_workerLimit;
    std::atomic<bool> m_started{false};
    std::atomic<bool> m_paused{false};
    std::atomic<DWORD> m_frontDesk{0};

    std::unique_ptr<RecordTable> m_workers;
    // The backlog and the idle workers change on the front desk; other
    // threads read their sizes.
    mutable std::mutex m_queues;
    std::unique_ptr<PtrList<RequestRecord>> m_backlog;
    std::unique_ptr<IdList> m_idleWorkers;

    // Worker threads whose function has not returned yet. A worker leaves the
    // worker table before its last calls into the service, so stopping waits
    // for this count: no worker may touch the service once its owner has
    // stopped it and goes on to destroy it.
    std::mutex m_runningLock;
    std::condition_variable m_runningChanged;
    int m_running = 0;
};
