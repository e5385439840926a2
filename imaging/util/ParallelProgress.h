#pragma once
// Progress and cancel for whole-picture loops run by OpenMP teams. Every
// thread counts the items it finishes; only thread 0 talks to the caller, so
// callbacks never run concurrently, and its cancel answer stops the others
// through the shared flag they test before each item.

#include "imaging/convert/BufferConvert.h"

#include <atomic>
#include <cstdint>

class ParallelProgress {
public:
    // The loop covers the share [start, end] of the caller's whole job.
    ParallelProgress(ConvertCallback callback, void* context, std::int32_t total, double start = 0.0,
                     double end = 1.0)
        : m_callback(callback), m_context(context), m_total(total), m_start(start), m_end(end)
    {
    }

    bool Stopped() const { return m_stop.load(std::memory_order_relaxed); }
    void Stop() { m_stop.store(true, std::memory_order_relaxed); }

    // Counts one finished item. On thread 0 reports the percentage of the
    // whole job (context, percent, 100) whenever the loop's own percentage
    // moves on.
    void ItemDone(int threadNumber);
    // Counts one finished item; on thread 0, when the caller says a report is
    // due, reports the raw count (context, done, total).
    void ItemDoneRaw(int threadNumber, bool reportDue);

    std::int32_t Done() const { return m_done.load(std::memory_order_relaxed); }

private:
    ConvertCallback m_callback;
    void* m_context;
    std::int32_t m_total;
    double m_start;
    double m_end;
    std::atomic<std::int32_t> m_done{0};
    std::atomic<bool> m_stop{false};
};
