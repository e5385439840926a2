#pragma once
// The registry of stoppable workers that a window has started, so that it can
// ask one or all of them to stop and wait until they have let go. It creates
// no threads: the code that starts a worker through the thread library gives
// it a stop token, registers the token under the worker's id, and the worker
// polls the token between steps and detaches it when it ends.
//
// Lock order: a token's lock before the registry's. Quit requests set the
// flag atomically and wait with the registry's lock released, so a worker
// detaching at that moment is never blocked by them.

#include "platform/types/WinTypes.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <list>
#include <memory>
#include <mutex>

class CThreadPool {
public:
    class CQuitThread {
    public:
        CQuitThread() = default;
        CQuitThread(const CQuitThread&) = delete;
        CQuitThread& operator=(const CQuitThread&) = delete;
        virtual ~CQuitThread() { Detach(); }

        void RequestQuit() noexcept { m_quit.exchange(1); }
        bool IsQuitRequested() const noexcept { return m_quit.load() != 0; }
        // The worker's id while registered, else 0.
        DWORD GetThreadId() const noexcept { return m_threadId.load(); }
        // Leaves the registry; the worker calls it when it ends.
        void Detach();

    private:
        friend class CThreadPool;

        std::atomic<LONG> m_quit{0};
        std::atomic<DWORD> m_threadId{0};
        std::mutex m_lock;
        CThreadPool* m_registry = nullptr; // under m_lock
    };
    using Token = std::shared_ptr<CQuitThread>;

    // How long a quit waits for one worker to detach: 100 checks 200 ms apart.
    static constexpr std::chrono::milliseconds kDefaultQuitWait{20000};

    explicit CThreadPool(std::chrono::milliseconds quitWait = kDefaultQuitWait);
    CThreadPool(const CThreadPool&) = delete;
    CThreadPool& operator=(const CThreadPool&) = delete;
    // Asks every worker to stop and waits for each.
    virtual ~CThreadPool();

    void Add(const Token& token, DWORD threadId);
    void Remove(DWORD threadId);
    // Asks the worker to stop, raises its priority so that it gets there
    // sooner, and waits until it detaches; returns at once for an unknown id.
    void Quit(DWORD threadId);
    // Asks every worker to stop, then empties the registry, waiting for each
    // worker when wait is set. A worker that does not detach in time is given
    // up on and may end later without touching the registry.
    void QuitAll(bool wait);

private:
    Token TakeLocked(DWORD threadId);
    void RequestQuitLocked(CQuitThread& token);
    void WaitForDetach(const CQuitThread& token);
    // Called by a token detaching with its own lock held.
    void Detached(CQuitThread& token);
    void Forget(CQuitThread& token);

    const std::chrono::milliseconds m_quitWait;
    std::mutex m_lock;
    std::condition_variable m_detached;
    std::list<Token> m_entries; // newest first
};

// The process-wide registry; created once, kept to the end of the process.
bool CreateSharedThreadPool();
// Null until CreateSharedThreadPool.
CThreadPool* GetSharedThreadPool();
