#include "imaging/resample/ResampleEngine.h"

#include "imaging/dib/DIB.h"
#include "imaging/parallel/OpenMP.h"
#include "imaging/resample/ResampleRowLoop.h"
#include "imaging/util/ParallelProgress.h"

#include <algorithm>
#include <atomic>
#include <memory>
#include <new>
#include <vector>

namespace resample {

namespace {

struct Span {
    std::int32_t low, high;
};

Span SpanOf(const std::vector<Tap>& taps)
{
    const auto [low, high] = std::minmax_element(taps.begin(), taps.end(),
                                                 [](const Tap& a, const Tap& b) { return a.index < b.index; });
    return {low->index, high->index};
}

// One thread's temporary rows: source row r in slot r % capacity. Holds the
// source rows [low, high] filtered so far.
class TempRing {
public:
    // Left unset: every row is written before it is read, and the pages are
    // first touched by the thread that uses them.
    void Allocate(std::int32_t capacity, std::size_t rowBytes)
    {
        m_capacity = capacity;
        m_rowBytes = (rowBytes + 31) & ~std::size_t(31);
        m_bytes.reset(new std::uint8_t[std::size_t(capacity) * m_rowBytes]);
    }
    bool IsAllocated() const { return m_bytes != nullptr; }
    std::uint8_t* Row(std::int32_t r) { return m_bytes.get() + std::size_t(r % m_capacity) * m_rowBytes; }

    // The source rows [low, high] to filter next so that `need` is all
    // present. An odd number of them takes the following row too when it is
    // below `limit` and the ring has room, so that rows go through in pairs.
    Span Missing(Span need, std::int32_t limit)
    {
        if (need.low < m_low || need.low > m_high + 1) {
            m_low = need.low;
            m_high = need.low - 1;
        }
        Span rows{std::max(m_high + 1, need.low), need.high};
        if ((rows.high - rows.low + 1) % 2 == 1 && rows.high + 1 < limit && rows.high + 1 - need.low < m_capacity)
            ++rows.high;
        m_high = std::max(m_high, rows.high);
        m_low = std::max(m_low, m_high - m_capacity + 1);
        return rows;
    }

private:
    std::int32_t m_capacity = 0;
    std::size_t m_rowBytes = 0;
    std::unique_ptr<std::uint8_t[]> m_bytes;
    std::int32_t m_low = 0;
    std::int32_t m_high = -1;
};

// What a thread keeps from one of its destination rows to the next.
struct ThreadRows {
    TempRing ring;
    RowScratch scratch;
    std::vector<Tap> taps;
    std::vector<const std::uint8_t*> pointers;
    std::vector<std::int32_t> weights;
};

class RowRunner {
public:
    RowRunner(const CDIB& source, CDIB& output, const ZoomJob& job, const RowFilter& filter)
        : m_source(source), m_output(output), m_job(job), m_filter(filter),
          m_scale(static_cast<double>(output.GetHeight()) / source.GetHeight()),
          m_maxTaps(TapTable::MaxCount(m_scale, job.kernel)),
          m_progress(job.progress, job.context, job.endRow - job.firstRow, job.progressStart, job.progressEnd)
    {
    }

    int Run()
    {
        const int threads = TeamFor(Work(), kWorkPerThread);
        m_teamed = threads > 1;
        try {
            m_threads.resize(threads);
        } catch (const std::bad_alloc&) {
            return -1;
        }
        ForEachRow(threads, m_job.firstRow, m_job.endRow, [&](int y) { FilterRow(y); },
                   [&](int) { return !m_progress.Stopped(); });
        const bool complete = m_rowsDone.Total() == m_job.endRow - m_job.firstRow;
        if (m_outOfMemory.load())
            return -1;
        return complete && !m_progress.Stopped() ? 1 : 0;
    }

private:
    // Bytes written by both passes times the taps each one sums.
    double Work() const
    {
        const double rows = m_job.endRow - m_job.firstRow;
        const double sourceRows = std::min<double>(m_source.GetHeight(), rows / m_scale + m_maxTaps);
        return (sourceRows + rows) * m_output.GetWidth() * (m_output.GetBitCount() / 8) * m_maxTaps;
    }

    void Prepare(ThreadRows& own) const
    {
        // One slot more than a list's rows lets source rows go in pairs.
        own.ring.Allocate(m_maxTaps + 1, m_filter.TempRowBytes());
        own.taps.reserve(m_maxTaps);
        own.pointers.resize(m_maxTaps);
        own.weights.resize(m_maxTaps);
    }

    void FilterSourceRows(ThreadRows& own, Span rows) const
    {
        std::int32_t r = rows.low;
        for (; r < rows.high; r += 2) {
            const std::uint8_t* in[2] = {m_source.GetRow(r), m_source.GetRow(r + 1)};
            std::uint8_t* out[2] = {own.ring.Row(r), own.ring.Row(r + 1)};
            m_filter.Horizontal2(in, out, own.scratch);
        }
        if (r == rows.high)
            m_filter.Horizontal(m_source.GetRow(r), own.ring.Row(r), own.scratch);
    }

    void FilterRow(std::int32_t y)
    {
        // The calling thread of a run without a team may belong to someone
        // else's team: its number is not an index here.
        const int thread = m_teamed ? omp_get_thread_num() : 0;
        ThreadRows& own = m_threads[thread];
        try {
            if (!own.ring.IsAllocated())
                Prepare(own);
            ComputeContributions(own.taps, m_scale, m_job.kernel, m_source.GetHeight(), y);
            const Span need = SpanOf(own.taps);
            FilterSourceRows(own, own.ring.Missing(need, m_source.GetHeight()));
            const auto count = static_cast<std::int32_t>(own.taps.size());
            for (std::int32_t k = 0; k < count; ++k) {
                own.pointers[k] = own.ring.Row(own.taps[k].index);
                own.weights[k] = own.taps[k].weight;
            }
            m_filter.Vertical(own.pointers.data(), own.weights.data(), count, m_output.GetRow(y));
        } catch (const std::bad_alloc&) {
            m_outOfMemory.store(true);
            m_progress.Stop();
            return;
        }
        m_rowsDone.Done();
        m_progress.ItemDone(thread);
    }

    const CDIB& m_source;
    CDIB& m_output;
    const ZoomJob& m_job;
    const RowFilter& m_filter;
    const double m_scale;
    const std::int32_t m_maxTaps;
    ParallelProgress m_progress;
    std::vector<ThreadRows> m_threads;
    std::atomic<bool> m_outOfMemory{false};
    RowCount m_rowsDone;
    bool m_teamed = false;
};

} // namespace

int Zoom(const CDIB& source, CDIB& output, const ZoomJob& job)
{
    if (source.GetBitCount() != output.GetBitCount() || job.firstRow < 0 || job.endRow > output.GetHeight())
        return 0;
    if (job.firstRow >= job.endRow)
        return 1;
    const std::int32_t W = source.GetWidth();
    const std::int32_t outputWidth = output.GetWidth();
    TapTable columns;
    if (!columns.Build(static_cast<double>(outputWidth) / W, job.kernel, W, 0, outputWidth))
        return -1;
    std::unique_ptr<RowFilter> filter;
    try {
        filter = MakeRowFilter(source.GetBitCount(), job.floatPath, columns, W, job.instructions);
    } catch (const std::bad_alloc&) {
        return -1;
    }
    if (!filter)
        return 0;
    return RowRunner(source, output, job, *filter).Run();
}

} // namespace resample
