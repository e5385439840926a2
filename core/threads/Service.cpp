#include "core/threads/Service.h"

#include <chrono>
#include <cstring>
#include <new>
#include <vector>

namespace {

constexpr LONG kWorkCode = 1;  // a request, or work handed to a worker
constexpr LONG kReadyCode = 2; // a worker is ready; as a reply: no more work

const char16_t* const kFrontDeskNames[] = {
    u"Service::FrontDesk_SingleThreaded_ThreadFunc()",
    u"Service::FrontDesk_MultiUnboundedNonpool_ThreadFunc()",
    u"Service::FrontDesk_MultiBoundedNonpool_ThreadFunc()",
    u"Service::FrontDesk_MultiStaticPool_ThreadFunc",
    u"Service::FrontDesk_MultiBoundedDynamicPool_ThreadFunc",
};

// A send was answered by its target, rather than refused or ended by the
// target's end (which hands the sender its own id back).
bool Answered(DWORD sendResult)
{
    return sendResult != 0 && sendResult != ThreadLib::GetCurrentThreadId();
}

DWORD ThreadIdOf(const FieldRecord& workerRow)
{
    DWORD id = 0;
    const ByteBuffer field = workerRow.GetField(0);
    std::memcpy(&id, field.GetData(), std::min<std::size_t>(field.GetLength(), sizeof id));
    return id;
}

WorkerEntry EntryFor(DWORD threadId)
{
    WorkerEntry entry;
    entry.SetThreadId(threadId);
    return entry;
}

} // namespace

Service::Service(std::u16string_view name, DWORD model, DWORD workerCount)
    : m_name(name),
      m_model(model),
      m_workerLimit(model >= MultiBoundedNonpool ? (workerCount != 0 ? workerCount : kDefaultWorkerLimit) : 0)
{
}

Service::~Service() = default;

LONG Service::HandleRequest(DWORD, DWORD, const ULONG_PTR*)
{
    return 1;
}

bool Service::Start(DWORD bucketCount)
{
    // A second start leaves the running service and its flag alone.
    if (m_started || m_model > MultiBoundedDynamicPool)
        return false;
    if (!CreateContainers(bucketCount) || !LaunchFrontDesk())
        return false;
    LONG answer = 0;
    m_started = SendControl(StartRequest, answer) && answer != 0;
    return m_started;
}

bool Service::Pause()
{
    LONG answer = 0;
    return !m_paused && SendControl(PauseRequest, answer);
}

bool Service::Stop()
{
    LONG answer = 0;
    if (!SendControl(StopRequest, answer)) {
        StopWorkers();
        return false;
    }
    m_paused = false;
    m_frontDesk = 0;
    m_started = false;
    return true;
}

LONG Service::PostRequest(std::initializer_list<ULONG_PTR> arguments)
{
    if (arguments.size() == 0)
        return 0;
    if (m_paused && static_cast<LONG>(*arguments.begin()) != StopRequest)
        return 0;
    std::vector<ULONG_PTR> slots(arguments);
    RequestRecord request;
    request.SetArgumentCount(slots.size());
    request.SetArguments(slots.data());
    request.SetRequester(ThreadLib::GetCurrentThreadId());
    ThreadMessage message;
    message.code = kWorkCode;
    message.data = &request;
    return Answered(ThreadLib::SendThreadMessage(m_frontDesk, message)) ? message.code : 0;
}

bool Service::SendControl(ControlCode code, LONG& answer)
{
    ULONG_PTR slot = static_cast<ULONG_PTR>(code);
    RequestRecord request;
    request.SetArgumentCount(1);
    request.SetArguments(&slot);
    request.SetRequester(ThreadLib::GetCurrentThreadId());
    ThreadMessage message;
    message.code = kWorkCode;
    message.data = &request;
    if (!Answered(ThreadLib::SendThreadMessage(m_frontDesk, message)))
        return false;
    answer = message.code;
    return true;
}

DWORD Service::GetBusyWorkerCount() const
{
    if (!m_started || m_model == FrontDesk_SingleThreaded || !m_workers)
        return 0;
    const DWORD rows = m_workers->GetRowCount();
    if (m_model < MultiStaticPool)
        return rows;
    std::lock_guard lock(m_queues);
    const DWORD idle = m_idleWorkers->GetCount();
    return rows > idle ? rows - idle : 0;
}

bool Service::CreateContainers(DWORD bucketCount)
{
    try {
        if (m_model >= MultiUnboundedNonpool && !m_workers)
            m_workers = std::make_unique<RecordTable>(4, bucketCount);
        std::lock_guard lock(m_queues);
        if (m_model >= MultiBoundedNonpool && !m_backlog)
            m_backlog = std::make_unique<PtrList<RequestRecord>>();
        if (m_model >= MultiStaticPool && !m_idleWorkers)
            m_idleWorkers = std::make_unique<IdList>();
        return true;
    } catch (const std::bad_alloc&) {
        return false;
    }
}

bool Service::LaunchFrontDesk()
{
    const DWORD id = ThreadLib::CreateThread(&FrontDeskThread, this, TRUE);
    if (id == 0)
        return false;
    ThreadLib::SetThreadName(id, kFrontDeskNames[m_model]);
    m_frontDesk = id;
    ThreadLib::StartThread(id);
    if (m_model == MultiStaticPool) {
        for (DWORD i = 0; i < m_workerLimit; ++i)
            CreateWorker(&PoolWorkerThread, u"Service::Worker_MultiPool_ThreadFunc");
    }
    return true;
}

DWORD Service::CreateWorker(ThreadLib::ThreadFunction function, std::u16string_view name)
{
    const DWORD id = ThreadLib::CreateThread(function, this, TRUE);
    if (id == 0)
        return 0;
    ThreadLib::SetThreadName(id, name);
    AddWorker(EntryFor(id));
    {
        std::lock_guard lock(m_runningLock);
        ++m_running;
    }
    ThreadLib::StartThread(id);
    return id;
}

DWORD Service::WorkerCount() const
{
    return m_workers ? m_workers->GetRowCount() : 0;
}

bool Service::Reply(DWORD to, LONG code, void* data)
{
    ThreadMessage reply;
    reply.code = code;
    reply.data = data;
    return ThreadLib::ReplyThreadMessage(to, reply) != 0;
}

// ---- front desk ----

DWORD Service::FrontDeskThread(void* self)
{
    return static_cast<Service*>(self)->RunFrontDesk();
}

DWORD Service::RunFrontDesk()
{
    OnFrontDeskBegin();
    ThreadMessage message;
    for (;;) {
        const DWORD sender = ThreadLib::ReceiveThreadMessage(message);
        // Nothing more comes when the desk is asked to stop or the library closes.
        if (sender == 0 || Dispatch(sender, message) == Desk::End)
            return 0;
    }
}

Service::Desk Service::Dispatch(DWORD sender, const ThreadMessage& message)
{
    if (message.code == kReadyCode && m_model >= MultiBoundedNonpool) {
        HandleReadyWorker(sender);
        return Desk::Serve;
    }
    auto* request = static_cast<RequestRecord*>(message.data);
    if (message.code != kWorkCode || request == nullptr || request->GetArguments() == nullptr ||
        request->GetArgumentCount() == 0 || request->GetRequester() != sender) {
        Reply(sender, 0);
        return Desk::Serve;
    }
    const auto code = static_cast<LONG>(request->GetArguments()[0]);
    if (code >= StartRequest && code <= PauseRequest)
        return HandleControl(sender, code);
    HandleModelRequest(sender, *request);
    return Desk::Serve;
}

Service::Desk Service::HandleControl(DWORD sender, LONG code)
{
    const bool hasWorkers = m_model != FrontDesk_SingleThreaded;
    if (code == StartRequest) {
        m_paused = false;
        ThreadLib::SetThreadName(ThreadLib::GetCurrentThreadId(), m_name);
        const bool started = OnStart();
        if (!started)
            OnFrontDeskEnd();
        Reply(sender, started ? 1 : 0);
        return started ? Desk::Serve : Desk::End;
    }
    if (code == StopRequest) {
        const bool workersStopped = !hasWorkers || StopWorkers();
        const bool stopped = OnStop();
        OnFrontDeskEnd();
        Reply(sender, stopped && workersStopped ? 1 : 0);
        return Desk::End;
    }
    m_paused = true;
    const bool workersPaused = !hasWorkers || PauseWorkers();
    const bool paused = OnPause();
    Reply(sender, !hasWorkers || (workersPaused && paused) ? 1 : 0);
    return Desk::Serve;
}

void Service::HandleModelRequest(DWORD sender, RequestRecord& request)
{
    switch (m_model) {
    case FrontDesk_SingleThreaded:
        Reply(sender, HandleRequest(sender, static_cast<DWORD>(request.GetArgumentCount()), request.GetArguments()));
        return;
    case MultiUnboundedNonpool:
        StartOneRequestWorker(sender, request);
        return;
    case MultiBoundedNonpool: {
        bool queued = false;
        {
            std::lock_guard lock(m_queues);
            queued = m_backlog->PushBack(&request);
        }
        if (!queued)
            Reply(sender, 0);
        else if (WorkerCount() < m_workerLimit)
            CreateWorker(&PoolWorkerThread, u"Service::Worker_MultiBoundedNonPool_ThreadFunc");
        return;
    }
    default:
        GiveToIdleWorkerOrQueue(sender, request);
    }
}

void Service::GiveToIdleWorkerOrQueue(DWORD requester, RequestRecord& request)
{
    WorkerEntry idle;
    if (TakeIdleWorker(idle) && Reply(idle.GetThreadId(), kWorkCode, &request))
        return;
    bool queued = false;
    {
        std::lock_guard lock(m_queues);
        queued = m_backlog->PushBack(&request);
    }
    if (!queued)
        Reply(requester, 0);
    else if (m_model == MultiBoundedDynamicPool && WorkerCount() < m_workerLimit)
        CreateWorker(&PoolWorkerThread, u"Service::Worker_MultiPool_ThreadFunc");
}

void Service::HandleReadyWorker(DWORD worker)
{
    RequestRecord* next = nullptr;
    {
        std::lock_guard lock(m_queues);
        next = m_backlog->PopFront().value_or(nullptr);
    }
    if (next != nullptr) {
        if (!Reply(worker, kWorkCode, next))
            Reply(static_cast<DWORD>(next->GetRequester()), 0);
        return;
    }
    if (m_model == MultiBoundedNonpool) {
        RemoveWorker(EntryFor(worker));
        Reply(worker, kReadyCode);
        return;
    }
    AddIdleWorker(EntryFor(worker));
}

void Service::StartOneRequestWorker(DWORD requester, RequestRecord& request)
{
    const DWORD worker = ThreadLib::CreateThread(&SingleRequestWorkerThread, this, TRUE);
    if (worker == 0) {
        Reply(requester, 0);
        return;
    }
    ThreadLib::SetThreadName(worker, m_name + u"::Worker_MultiUnBoundedNonPool_ThreadFunc()");
    AddWorker(EntryFor(worker));
    ThreadLib::StartThread(worker);

    RequestRecord work;
    work.SetArgumentCount(request.GetArgumentCount());
    work.SetArguments(request.GetArguments());
    work.SetRequester(requester);
    ThreadMessage message;
    message.code = kWorkCode;
    message.data = &work;
    if (!Answered(ThreadLib::SendThreadMessage(worker, message)) || message.code == 0)
        Reply(requester, 0);
}

// ---- workers ----

DWORD Service::PoolWorkerThread(void* self)
{
    auto* service = static_cast<Service*>(self);
    const DWORD result = service->RunPoolWorker();
    service->WorkerFinished();
    return result;
}

DWORD Service::RunPoolWorker()
{
    OnWorkerBegin();
    for (;;) {
        ThreadMessage message;
        message.code = kReadyCode;
        if (!Answered(ThreadLib::SendThreadMessage(m_frontDesk, message)) || message.code != kWorkCode ||
            message.data == nullptr)
            break;
        const auto* request = static_cast<const RequestRecord*>(message.data);
        HandleRequest(static_cast<DWORD>(request->GetRequester()), static_cast<DWORD>(request->GetArgumentCount()),
                      request->GetArguments());
    }
    OnWorkerEnd();
    return 0;
}

DWORD Service::SingleRequestWorkerThread(void* self)
{
    auto* service = static_cast<Service*>(self);
    const DWORD result = service->RunSingleRequestWorker();
    service->WorkerFinished();
    return result;
}

// The worker's last touch of the service: the stopping thread may go on
// once the lock is released.
void Service::WorkerFinished()
{
    std::lock_guard lock(m_runningLock);
    --m_running;
    m_runningChanged.notify_all();
}

void Service::WaitForFinishedWorkers()
{
    std::unique_lock lock(m_runningLock);
    m_runningChanged.wait_for(lock, std::chrono::milliseconds(ThreadLib::kDefaultStopWaitMs),
                              [this] { return m_running == 0; });
}

DWORD Service::RunSingleRequestWorker()
{
    OnWorkerBegin();
    const WorkerEntry self = EntryFor(ThreadLib::GetCurrentThreadId());
    ThreadMessage message;
    const DWORD sender = ThreadLib::ReceiveThreadMessage(message);
    const auto* work = static_cast<const RequestRecord*>(message.data);
    if (sender == 0 || sender != m_frontDesk || message.code != kWorkCode || work == nullptr) {
        RemoveWorker(self);
        if (sender != 0)
            Reply(sender, 0);
        OnWorkerEnd();
        return 0;
    }
    // The work record lives in the front desk's frame only until acknowledged.
    const auto requester = static_cast<DWORD>(work->GetRequester());
    const auto count = static_cast<DWORD>(work->GetArgumentCount());
    const ULONG_PTR* arguments = work->GetArguments();
    Reply(sender, kWorkCode);
    const LONG result = HandleRequest(requester, count, arguments);
    RemoveWorker(self);
    OnWorkerEnd();
    return static_cast<DWORD>(result);
}

// ---- pause and stop ----

bool Service::PauseWorkers()
{
    if (!m_workers)
        return true;
    if (m_model >= MultiStaticPool) {
        WorkerEntry idle;
        while (TakeIdleWorker(idle)) {
            if (!Reply(idle.GetThreadId(), kReadyCode) || !RemoveWorker(idle))
                return false;
        }
    }
    std::vector<FieldRecord> rows;
    m_workers->Snapshot(rows);
    for (const FieldRecord& row : rows)
        ThreadLib::SuspendThread(ThreadIdOf(row));
    return true;
}

bool Service::StopWorkers()
{
    if (m_workers) {
        std::vector<FieldRecord> rows;
        m_workers->Clear(rows);
        for (const FieldRecord& row : rows)
            ThreadLib::KillThread(ThreadIdOf(row));
    }
    AnswerQueuedRequests();
    WaitForFinishedWorkers();
    return true;
}

void Service::AnswerQueuedRequests()
{
    std::lock_guard lock(m_queues);
    if (m_idleWorkers)
        m_idleWorkers->Clear();
    if (!m_backlog)
        return;
    ThreadMessage refusal;
    while (auto request = m_backlog->PopFront())
        ThreadLib::ReplyThreadMessageFor(static_cast<DWORD>((*request)->GetRequester()), m_frontDesk, refusal);
}

// ---- worker containers ----

bool Service::AddWorker(const WorkerEntry& entry)
{
    return m_workers && m_workers->Insert(entry);
}

bool Service::RemoveWorker(const WorkerEntry& entry)
{
    return m_workers && m_workers->Take(0, entry.GetField(0)).GetCount() != 0;
}

bool Service::AddIdleWorker(const WorkerEntry& entry)
{
    std::lock_guard lock(m_queues);
    return m_idleWorkers && m_idleWorkers->PushBack(entry.GetThreadId());
}

bool Service::TakeIdleWorker(WorkerEntry& entry)
{
    std::lock_guard lock(m_queues);
    const auto id = m_idleWorkers ? m_idleWorkers->PopFront() : std::nullopt;
    if (!id)
        return false;
    entry.SetThreadId(static_cast<DWORD>(*id));
    return true;
}
