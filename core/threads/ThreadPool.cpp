#include "core/threads/ThreadPool.h"

#include "core/threads/ThreadLib.h"

#include <algorithm>
#include <utility>

namespace {

constexpr DWORD kAboveNormal = 3;

} // namespace

void CThreadPool::CQuitThread::Detach()
{
    std::lock_guard lock(m_lock);
    if (m_registry == nullptr) {
        m_threadId = 0;
        return;
    }
    std::exchange(m_registry, nullptr)->Detached(*this);
}

CThreadPool::CThreadPool(std::chrono::milliseconds quitWait) : m_quitWait(quitWait) {}

CThreadPool::~CThreadPool()
{
    QuitAll(true);
}

void CThreadPool::Add(const Token& token, DWORD threadId)
{
    if (!token)
        return;
    std::lock_guard tokenLock(token->m_lock);
    std::lock_guard lock(m_lock);
    token->m_threadId = threadId;
    token->m_registry = this;
    m_entries.push_front(token);
}

void CThreadPool::Remove(DWORD threadId)
{
    Token released;
    std::lock_guard lock(m_lock);
    released = TakeLocked(threadId);
}

CThreadPool::Token CThreadPool::TakeLocked(DWORD threadId)
{
    const auto found = std::find_if(m_entries.begin(), m_entries.end(),
                                    [threadId](const Token& token) { return token->GetThreadId() == threadId; });
    if (found == m_entries.end())
        return nullptr;
    Token taken = std::move(*found);
    m_entries.erase(found);
    return taken;
}

void CThreadPool::Detached(CQuitThread& token)
{
    Token released;
    // All under the registry's lock: a quit checking the id cannot miss the
    // change, and a registry whose quit returns on it is not destroyed while
    // it is still being notified.
    std::lock_guard lock(m_lock);
    released = TakeLocked(token.GetThreadId());
    token.m_threadId = 0;
    m_detached.notify_all();
}

void CThreadPool::RequestQuitLocked(CQuitThread& token)
{
    token.RequestQuit();
    ThreadLib::SetThreadPriority(token.GetThreadId(), kAboveNormal);
}

void CThreadPool::WaitForDetach(const CQuitThread& token)
{
    std::unique_lock lock(m_lock);
    m_detached.wait_for(lock, m_quitWait, [&token] { return token.GetThreadId() == 0; });
}

void CThreadPool::Quit(DWORD threadId)
{
    Token token;
    {
        std::lock_guard lock(m_lock);
        const auto found = std::find_if(m_entries.begin(), m_entries.end(),
                                        [threadId](const Token& t) { return t->GetThreadId() == threadId; });
        if (found == m_entries.end())
            return;
        token = *found;
        RequestQuitLocked(*token);
    }
    WaitForDetach(*token);
}

void CThreadPool::QuitAll(bool wait)
{
    {
        std::lock_guard lock(m_lock);
        for (const Token& token : m_entries)
            RequestQuitLocked(*token);
    }
    for (;;) {
        Token token;
        {
            std::lock_guard lock(m_lock);
            if (m_entries.empty())
                return;
            token = std::move(m_entries.front());
            m_entries.pop_front();
        }
        if (wait)
            WaitForDetach(*token);
        Forget(*token);
    }
}

void CThreadPool::Forget(CQuitThread& token)
{
    // A worker given up on may detach after the registry is gone.
    std::lock_guard lock(token.m_lock);
    if (token.m_registry == this)
        token.m_registry = nullptr;
}

namespace {

std::mutex g_sharedLock;
CThreadPool* g_shared = nullptr;

} // namespace

bool CreateSharedThreadPool()
{
    std::lock_guard lock(g_sharedLock);
    if (g_shared == nullptr)
        g_shared = new CThreadPool; // lives to the end of the process
    return true;
}

CThreadPool* GetSharedThreadPool()
{
    std::lock_guard lock(g_sharedLock);
    return g_shared;
}
