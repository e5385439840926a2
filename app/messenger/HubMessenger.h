#pragma once
// The main program's messages to the tray hub (MainToHub). Posting starts the
// hub when it does not run and queues the code; a worker thread sends the
// queued codes one by one, so the caller never waits for the hub. Results are
// not looked at.
//
// A messenger lives in a std::shared_ptr: a worker still inside a send when
// the messenger shuts down is left to finish and keeps the messenger alive.

#include "core/ipc/ChannelCodes.h"
#include "core/ipc/SenderProcessManager.h"

#include <atomic>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>

class HubMessenger : public std::enable_shared_from_this<HubMessenger> {
public:
    static constexpr DWORD kShutdownWaitMs = 1000;

    // `sender` is initialised already (own number 1, peer 3 in the program).
    explicit HubMessenger(std::unique_ptr<CSenderProcessManager> sender);
    HubMessenger(const HubMessenger&) = delete;
    HubMessenger& operator=(const HubMessenger&) = delete;
    ~HubMessenger();

    // Starts the worker "CVantixSenderProcessManager-Worker Thread".
    bool Start();
    // Launches the hub when needed, then queues the code. Ignored after Shutdown.
    void Post(LONG code);
    // Stops the worker (waiting up to 1000 ms), drops the codes still queued
    // and closes the link.
    void Shutdown();

private:
    static DWORD WorkerProc(void* parameter);
    void Work();

    std::unique_ptr<CSenderProcessManager> m_sender;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::deque<LONG> m_codes;
    std::atomic<bool> m_stop{false};
    DWORD m_workerId = 0;
};

// The main program's messenger over its link to the hub, started; null when
// the link or the worker cannot be set up.
std::shared_ptr<HubMessenger> StartHubMessenger();
