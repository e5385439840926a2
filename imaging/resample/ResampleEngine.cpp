#include "imaging/resample/ResampleEngine.h"

#include "imaging/dib/DIB.h"
#include "imaging/resample/ResampleRowLoop.h"
#include "imaging/util/ParallelProgress.h"

#include <omp.h>

#include <algorithm>
#include <atomic>
#include <memory>
#include <new>
#include <vector>

namespace resample {

namespace {

// Temporary rows kept at once: large enough that slabs are long and few,
// small enough to stay in the shared cache between the two passes.
constexpr std::size_t kRingBytes = 16u << 20;

struct Span {
    std::int32_t low, high;
};

Span SpanOf(const TapTable& rows, std::int32_t d)
{
    const std::int32_t* indexes = rows.Indexes(d);
    const auto [low, high] = std::minmax_element(indexes, indexes + rows.Count(d));
    return {*low, *high};
}

// Temporary rows of the source band, slot r % capacity for band row r. Holds
// the band rows [low, high] filtered so far.
class TempRing {
public:
    bool Allocate(std::int32_t capacity, std::size_t rowBytes)
    {
        m_capacity = capacity;
        m_rowBytes = (rowBytes + 31) & ~std::size_t(31);
        // Left unset: every row is written before it is read, and the pages
        // are first touched by the threads that fill them.
        m_bytes.reset(new (std::nothrow) std::uint8_t[std::size_t(capacity) * m_rowBytes]);
        return m_bytes != nullptr;
    }
    std::int32_t Capacity() const { return m_capacity; }
    std::uint8_t* Row(std::int32_t r) { return m_bytes.get() + std::size_t(r % m_capacity) * m_rowBytes; }

    // First band row that must still be filtered so that [low, high] are all
    // present, assuming they are filtered next.
    std::int32_t MissingFrom(Span need)
    {
        if (need.low < m_low || need.low > m_high + 1) {
            m_low = need.low;
            m_high = need.low - 1;
        }
        const std::int32_t from = std::max(m_high + 1, need.low);
        m_high = std::max(m_high, need.high);
        m_low = std::max(m_low, m_high - m_capacity + 1);
        return from;
    }

private:
    std::int32_t m_capacity = 0;
    std::size_t m_rowBytes = 0;
    std::unique_ptr<std::uint8_t[]> m_bytes;
    std::int32_t m_low = 0;
    std::int32_t m_high = -1;
};

class SlabRunner {
public:
    SlabRunner(const CDIB& source, CDIB& output, const ZoomJob& job, const TapTable& rows, std::int32_t bandFirst,
               const RowFilter& filter)
        : m_source(source), m_output(output), m_rows(rows), m_bandFirst(bandFirst), m_filter(filter),
          m_progress(job.progress, job.context, job.endRow - job.firstRow, job.progressStart, job.progressEnd)
    {
    }

    int Run(std::int32_t bandRows)
    {
        std::int32_t widest = 1, longest = 1;
        for (std::int32_t d = m_rows.First(); d < m_rows.End(); ++d) {
            const Span span = SpanOf(m_rows, d);
            widest = std::max(widest, span.high - span.low + 1);
            longest = std::max(longest, m_rows.Count(d));
        }
        const auto fit = static_cast<std::int32_t>(std::min<std::size_t>(kRingBytes / m_filter.TempRowBytes(), bandRows));
        m_parallel = IsLarge(bandRows, longest);
        if (!m_ring.Allocate(std::max(widest, fit), m_filter.TempRowBytes()) || !AllocateScratch(longest))
            return -1;
        for (std::int32_t y = m_rows.First(); y < m_rows.End() && !m_progress.Stopped();) {
            Span need;
            const std::int32_t end = SlabEnd(y, need);
            FilterSourceRows(m_ring.MissingFrom(need), need.high + 1);
            if (!m_progress.Stopped())
                FilterDestinationRows(y, end);
            y = end;
        }
        if (m_outOfMemory.load())
            return -1;
        return m_progress.Stopped() ? 0 : 1;
    }

private:
    // End of the slab of destination rows starting at y whose source rows
    // `need` fit the ring together.
    std::int32_t SlabEnd(std::int32_t y, Span& need) const
    {
        need = SpanOf(m_rows, y);
        std::int32_t end = y + 1;
        for (; end < m_rows.End(); ++end) {
            const Span next = SpanOf(m_rows, end);
            const Span joined{std::min(need.low, next.low), std::max(need.high, next.high)};
            if (joined.high - joined.low + 1 > m_ring.Capacity())
                break;
            need = joined;
        }
        return end;
    }

    // Roughly a millisecond of work on one thread or more.
    bool IsLarge(std::int32_t bandRows, std::int32_t longest) const
    {
        const double width = m_output.GetWidth();
        const double samples = (double(bandRows) + m_rows.End() - m_rows.First()) * width * m_output.GetBitCount() / 8;
        return samples * longest >= double(1 << 22);
    }

    bool AllocateScratch(std::int32_t longest)
    {
        try {
            m_scratch.resize(omp_get_max_threads());
            m_pointers.resize(omp_get_max_threads(), std::vector<const std::uint8_t*>(longest));
        } catch (const std::bad_alloc&) {
            return false;
        }
        return true;
    }

    void Fail()
    {
        m_outOfMemory.store(true);
        m_progress.Stop();
    }

    void FilterSourceRows(std::int32_t from, std::int32_t end)
    {
        ForEachRow(m_parallel, from, end, [&](int r) {
            try {
                m_filter.Horizontal(m_source.GetRow(m_bandFirst + r), m_ring.Row(r), m_scratch[omp_get_thread_num()]);
            } catch (const std::bad_alloc&) {
                Fail();
            }
        }, [&](int) { return !m_progress.Stopped(); });
    }

    void FilterDestinationRows(std::int32_t from, std::int32_t end)
    {
        ForEachRow(m_parallel, from, end, [&](int y) {
            const int thread = omp_get_thread_num();
            std::vector<const std::uint8_t*>& pointers = m_pointers[thread];
            const std::int32_t* indexes = m_rows.Indexes(y);
            for (std::int32_t k = 0; k < m_rows.Count(y); ++k)
                pointers[k] = m_ring.Row(indexes[k]);
            try {
                m_filter.Vertical(pointers.data(), m_rows.Weights(y), m_rows.Count(y), m_output.GetRow(y));
            } catch (const std::bad_alloc&) {
                Fail();
                return;
            }
            m_progress.ItemDone(thread);
        }, [&](int) { return !m_progress.Stopped(); });
    }

    const CDIB& m_source;
    CDIB& m_output;
    const TapTable& m_rows;
    std::int32_t m_bandFirst;
    const RowFilter& m_filter;
    ParallelProgress m_progress;
    TempRing m_ring;
    std::vector<RowScratch> m_scratch;
    std::vector<std::vector<const std::uint8_t*>> m_pointers;
    std::atomic<bool> m_outOfMemory{false};
    bool m_parallel = true;
};

} // namespace

int Zoom(const CDIB& source, CDIB& output, const ZoomJob& job)
{
    if (source.GetBitCount() != output.GetBitCount() || job.firstRow < 0 || job.endRow > output.GetHeight())
        return 0;
    if (job.firstRow >= job.endRow)
        return 1;
    const std::int32_t W = source.GetWidth(), H = source.GetHeight();
    const std::int32_t outputWidth = output.GetWidth(), outputHeight = output.GetHeight();
    TapTable rows, columns;
    if (!rows.Build(static_cast<double>(outputHeight) / H, job.kernel, H, job.firstRow, job.endRow) ||
        !columns.Build(static_cast<double>(outputWidth) / W, job.kernel, W, 0, outputWidth))
        return -1;
    // Only the band of source rows that the destination rows read is filtered.
    const std::int32_t bandFirst = rows.LowestIndex();
    const std::int32_t bandRows = rows.HighestIndex() - bandFirst + 1;
    rows.Rebase(bandFirst);
    std::unique_ptr<RowFilter> filter;
    try {
        filter = MakeRowFilter(source.GetBitCount(), job.floatPath, columns, W, job.instructions);
    } catch (const std::bad_alloc&) {
        return -1;
    }
    if (!filter)
        return 0;
    return SlabRunner(source, output, job, rows, bandFirst, *filter).Run(bandRows);
}

} // namespace resample
