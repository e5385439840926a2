#include "core/threads/ThreadTable.h"

#include <algorithm>
#include <new>

bool ThreadTable::Reset(DWORD bucketCount)
{
    Clear();
    try {
        m_buckets.assign(std::max<DWORD>(bucketCount, 1), Bucket());
        return true;
    } catch (const std::bad_alloc&) {
        return false;
    }
}

ThreadTable::Bucket& ThreadTable::BucketOf(DWORD id)
{
    const DWORD hash = (id >> 3) * 0x9E3779B1u;
    return m_buckets[hash % m_buckets.size()];
}

const ThreadTable::Bucket& ThreadTable::BucketOf(DWORD id) const
{
    return const_cast<ThreadTable*>(this)->BucketOf(id);
}

std::shared_ptr<ThreadRecord> ThreadTable::Find(DWORD id) const
{
    if (m_buckets.empty())
        return nullptr;
    for (const auto& record : BucketOf(id)) {
        if (record->id == id)
            return record;
    }
    return nullptr;
}

bool ThreadTable::Register(const std::shared_ptr<ThreadRecord>& record)
{
    if (m_buckets.empty())
        return false;
    try {
        BucketOf(record->id).push_back(record);
    } catch (const std::bad_alloc&) {
        return false;
    }
    record->registered = true;
    ++m_count;
    return true;
}

void ThreadTable::Unregister(const std::shared_ptr<ThreadRecord>& record)
{
    Bucket& bucket = BucketOf(record->id);
    const auto found = std::find(bucket.begin(), bucket.end(), record);
    if (found == bucket.end())
        return;
    bucket.erase(found);
    record->registered = false;
    --m_count;
}

void ThreadTable::Clear()
{
    for (Bucket& bucket : m_buckets)
        for (const auto& record : bucket)
            record->registered = false;
    m_buckets.clear();
    m_count = 0;
}
