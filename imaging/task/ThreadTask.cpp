#include "imaging/task/ThreadTask.h"

CThreadTask::~CThreadTask()
{
    RequestStop();
    if (!m_thread || !m_thread->joinable())
        return;
    if (m_thread->get_id() == std::this_thread::get_id())
        m_thread->detach();
    else
        m_thread->join();
}

void CThreadTask::Start(std::function<void()> job)
{
    Join();
    m_thread = std::make_unique<std::thread>(std::move(job));
}

int CThreadTask::RequestStop()
{
    return m_stopRequested.exchange(1);
}

void CThreadTask::Join()
{
    if (m_thread && m_thread->joinable() && m_thread->get_id() != std::this_thread::get_id())
        m_thread->join();
}
