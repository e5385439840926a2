#pragma once
// One job on its own worker thread with a stop request the job polls. The
// task is shared by its owner and the running job. Starting again while the
// previous job's thread is still joinable first waits for that job; when the
// last reference goes away on the worker itself the thread is detached, since
// a thread cannot join itself.

#include <atomic>
#include <functional>
#include <memory>
#include <thread>

class CThreadTask {
public:
    CThreadTask() = default;
    CThreadTask(const CThreadTask&) = delete;
    CThreadTask& operator=(const CThreadTask&) = delete;
    // Requests a stop and waits for the job (unless called on the worker).
    virtual ~CThreadTask();

    virtual void Start(std::function<void()> job);
    // Returns the previous state of the request: 0 the first time, then 1.
    virtual int RequestStop();
    virtual void Join();

    bool IsStopRequested() const { return m_stopRequested.load() != 0; }

private:
    std::unique_ptr<std::thread> m_thread;
    std::atomic<int> m_stopRequested{0};
};
