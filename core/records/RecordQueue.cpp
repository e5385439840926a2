#include "core/records/RecordQueue.h"

bool RecordQueue::Open()
{
    std::lock_guard lock(m_lock);
    const bool wasClosed = !m_open;
    m_open = true;
    return wasClosed;
}

bool RecordQueue::Close()
{
    std::deque<std::unique_ptr<FieldRecord>> dropped;
    {
        std::lock_guard lock(m_lock);
        if (!m_open)
            return false;
        m_open = false;
        dropped.swap(m_items);
    }
    m_wake.notify_all();
    return true;
}

bool RecordQueue::Put(std::unique_ptr<FieldRecord>& record)
{
    if (!record)
        return false;
    {
        std::lock_guard lock(m_lock);
        if (!m_open)
            return false;
        m_items.push_back(std::move(record));
    }
    m_wake.notify_one();
    return true;
}

std::unique_ptr<FieldRecord> RecordQueue::PopLocked()
{
    if (!m_open || m_items.empty())
        return nullptr;
    std::unique_ptr<FieldRecord> record = std::move(m_items.front());
    m_items.pop_front();
    return record;
}

std::unique_ptr<FieldRecord> RecordQueue::TryGet()
{
    std::lock_guard lock(m_lock);
    return PopLocked();
}

std::unique_ptr<FieldRecord> RecordQueue::Get()
{
    std::unique_lock lock(m_lock);
    m_wake.wait(lock, [this] { return !m_open || !m_items.empty(); });
    return PopLocked();
}

DWORD RecordQueue::GetCount() const
{
    std::lock_guard lock(m_lock);
    return static_cast<DWORD>(m_items.size());
}

bool RecordQueue::IsEmpty() const
{
    return GetCount() == 0;
}

bool RecordQueue::IsOpen() const
{
    std::lock_guard lock(m_lock);
    return m_open;
}
