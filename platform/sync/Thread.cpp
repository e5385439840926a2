#include "platform/sync/Thread.h"

#include "platform/sync/CurrentThread.h"
#include "platform/sync/LastError.h"
#include "platform/sync/WaitableObject.h"
#include "platform/text/Utf.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <climits>
#include <condition_variable>
#include <mutex>
#include <pthread.h>
#include <sched.h>
#include <string>
#include <sys/resource.h>
#include <thread>
#include <unistd.h>

namespace {

// Linux keeps 15 bytes of a thread's name.
constexpr std::size_t kThreadNameBytes = 15;

class ThreadObject final : public WaitableObject {
public:
    ThreadObject(LPTHREAD_START_ROUTINE start, void* parameter, bool suspended)
        : m_start(start), m_parameter(parameter), m_suspendCount(suspended ? 1 : 0)
    {
    }

    // Starts the thread and returns once its id is known; an error code on failure.
    DWORD Launch(SIZE_T stackSize)
    {
        pthread_attr_t attributes;
        pthread_attr_init(&attributes);
        pthread_attr_setdetachstate(&attributes, PTHREAD_CREATE_DETACHED);
        if (stackSize != 0)
            pthread_attr_setstacksize(&attributes, StackBytes(stackSize));
        AddRef(); // the running thread's own reference
        const int error = pthread_create(&m_thread, &attributes, &ThreadObject::Entry, this);
        pthread_attr_destroy(&attributes);
        if (error != 0) {
            KernelObject::Release();
            return error == EAGAIN ? ERROR_NOT_ENOUGH_MEMORY : ErrorFromErrno(error);
        }
        std::unique_lock<std::mutex> gate(m_gateMutex);
        m_gateChanged.wait(gate, [this] { return m_id != 0; });
        return ERROR_SUCCESS;
    }

    DWORD Id() const noexcept { return m_id; }

    DWORD Resume()
    {
        std::lock_guard<std::mutex> gate(m_gateMutex);
        const DWORD previous = m_suspendCount;
        if (previous > 0 && --m_suspendCount == 0)
            m_gateChanged.notify_all();
        return previous;
    }

    DWORD ExitCode()
    {
        auto lock = LockState();
        return m_ended ? m_exitCode : STILL_ACTIVE;
    }

    // Runs action(id, thread) unless the thread has ended, so that the id and
    // the pthread handle still belong to this thread while it runs.
    template <typename Action>
    void WhileAlive(Action action)
    {
        auto lock = LockState();
        if (!m_ended)
            action(m_id, m_thread);
    }

    Claim TryClaim(CurrentThread&) override { return m_ended ? Claim::Taken : Claim::NotReady; }

private:
    static std::size_t StackBytes(SIZE_T requested)
    {
        const auto page = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
        const std::size_t rounded = (requested + page - 1) / page * page;
        return std::max<std::size_t>(rounded, PTHREAD_STACK_MIN);
    }

    static void* Entry(void* self)
    {
        static_cast<ThreadObject*>(self)->Run();
        return nullptr;
    }

    void Run()
    {
        CurrentThread& current = CurrentThread::Get();
        {
            std::unique_lock<std::mutex> gate(m_gateMutex);
            m_id = current.Id();
            m_gateChanged.notify_all();
            m_gateChanged.wait(gate, [this] { return m_suspendCount == 0; });
        }
        const DWORD exitCode = m_start(m_parameter);
        // Before the handle is signalled, so that a thread that waited for this
        // one finds its mutexes already abandoned.
        current.AbandonOwnedMutexes();
        {
            auto lock = LockState();
            m_exitCode = exitCode;
            m_ended = true;
            WakeWaiters();
        }
        KernelObject::Release();
    }

    const LPTHREAD_START_ROUTINE m_start;
    void* const m_parameter;
    pthread_t m_thread{};

    std::mutex m_gateMutex;
    std::condition_variable m_gateChanged;
    DWORD m_suspendCount;
    DWORD m_id = 0;

    // Under the state lock.
    bool m_ended = false;
    DWORD m_exitCode = STILL_ACTIVE;
};

bool NiceForPriority(int priority, int& nice)
{
    switch (priority) {
    case THREAD_PRIORITY_IDLE: nice = 19; return true;
    case THREAD_PRIORITY_LOWEST: nice = 10; return true;
    case THREAD_PRIORITY_BELOW_NORMAL: nice = 5; return true;
    case THREAD_PRIORITY_NORMAL: nice = 0; return true;
    case THREAD_PRIORITY_ABOVE_NORMAL: nice = -5; return true;
    case THREAD_PRIORITY_HIGHEST: nice = -10; return true;
    case THREAD_PRIORITY_TIME_CRITICAL: nice = -15; return true;
    default: return false;
    }
}

std::string ThreadName(const WCHAR* description)
{
    std::string name = text::ToUtf8(description);
    if (name.size() <= kThreadNameBytes)
        return name;
    std::size_t cut = kThreadNameBytes;
    while (cut > 0 && (static_cast<unsigned char>(name[cut]) & 0xC0) == 0x80)
        --cut;
    name.resize(cut);
    return name;
}

} // namespace

HANDLE CreateThread(void*, SIZE_T stackSize, LPTHREAD_START_ROUTINE start, void* parameter, DWORD creationFlags,
                    DWORD* threadId)
{
    if (start == nullptr || (creationFlags & ~CREATE_SUSPENDED) != 0) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    auto* thread = new ThreadObject(start, parameter, (creationFlags & CREATE_SUSPENDED) != 0);
    const DWORD error = thread->Launch(stackSize);
    if (error != ERROR_SUCCESS) {
        CloseHandle(thread);
        SetLastError(error);
        return nullptr;
    }
    if (threadId != nullptr)
        *threadId = thread->Id();
    return thread;
}

DWORD ResumeThread(HANDLE handle)
{
    auto* thread = HandleAs<ThreadObject>(handle);
    return thread == nullptr ? 0xFFFFFFFFu : thread->Resume();
}

BOOL GetExitCodeThread(HANDLE handle, DWORD* exitCode)
{
    auto* thread = HandleAs<ThreadObject>(handle);
    if (thread == nullptr)
        return FALSE;
    if (exitCode == nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    *exitCode = thread->ExitCode();
    return TRUE;
}

BOOL SetThreadPriority(HANDLE handle, int priority)
{
    auto* thread = HandleAs<ThreadObject>(handle);
    if (thread == nullptr)
        return FALSE;
    int nice = 0;
    if (!NiceForPriority(priority, nice)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    // On Linux a nice value given to a thread id applies to that thread alone.
    thread->WhileAlive([nice](DWORD id, pthread_t) { setpriority(PRIO_PROCESS, static_cast<id_t>(id), nice); });
    return TRUE;
}

HRESULT SetThreadDescription(HANDLE handle, const WCHAR* description)
{
    auto* thread = HandleAs<ThreadObject>(handle);
    if (thread == nullptr)
        return HRESULT_FROM_WIN32(ERROR_INVALID_HANDLE);
    if (description == nullptr)
        return E_INVALIDARG;
    const std::string name = ThreadName(description);
    int error = 0;
    thread->WhileAlive([&](DWORD, pthread_t id) { error = pthread_setname_np(id, name.c_str()); });
    return HRESULT_FROM_WIN32(ErrorFromErrno(error));
}

DWORD GetCurrentThreadId() noexcept
{
    return CurrentThread::Get().Id();
}

void Sleep(DWORD milliseconds)
{
    if (milliseconds == 0) {
        sched_yield();
        return;
    }
    if (milliseconds != INFINITE) {
        std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
        return;
    }
    for (;;)
        std::this_thread::sleep_for(std::chrono::hours(24));
}
