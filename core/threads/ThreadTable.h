#pragma once
// The thread library's records hashed by thread id. Thread ids tend to differ
// in their higher bits, so the low three are dropped before the golden-ratio
// multiplication spreads them over the buckets.

#include "core/threads/ThreadRecord.h"

#include <vector>

class ThreadTable {
public:
    // Starts afresh with that many buckets; false when they could not be allocated.
    bool Reset(DWORD bucketCount);

    // False before the first Reset and after Clear.
    bool IsOpen() const noexcept { return !m_buckets.empty(); }
    std::shared_ptr<ThreadRecord> Find(DWORD id) const;
    bool Register(const std::shared_ptr<ThreadRecord>& record);
    void Unregister(const std::shared_ptr<ThreadRecord>& record);
    DWORD Count() const noexcept { return m_count; }
    // Forgets every record, marking each as no longer registered.
    void Clear();

private:
    using Bucket = std::vector<std::shared_ptr<ThreadRecord>>;
    Bucket& BucketOf(DWORD id);
    const Bucket& BucketOf(DWORD id) const;

    std::vector<Bucket> m_buckets;
    DWORD m_count = 0;
};
