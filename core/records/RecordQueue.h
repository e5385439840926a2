#pragma once
// A blocking first-in, first-out queue of records between producer and
// consumer threads. It starts closed: Open lets records in, Close drops what is
// still queued and sends every waiting consumer away empty-handed.

#include "core/buffers/FieldRecord.h"

#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>

class RecordQueue {
public:
    RecordQueue() = default;
    RecordQueue(const RecordQueue&) = delete;
    RecordQueue& operator=(const RecordQueue&) = delete;

    // True when the queue was closed.
    bool Open();
    // True when the queue was open.
    bool Close();

    // Takes the record and wakes one waiting consumer. A closed queue refuses
    // it and the caller keeps it.
    bool Put(std::unique_ptr<FieldRecord>& record);
    // The oldest record, or null when the queue is closed or empty. Never waits.
    std::unique_ptr<FieldRecord> TryGet();
    // Waits for a record; null when the queue is or becomes closed.
    std::unique_ptr<FieldRecord> Get();

    DWORD GetCount() const;
    bool IsEmpty() const;
    bool IsOpen() const;

private:
    std::unique_ptr<FieldRecord> PopLocked();

    mutable std::mutex m_lock;
    std::condition_variable m_wake;
    std::deque<std::unique_ptr<FieldRecord>> m_items;
    bool m_open = false;
};
