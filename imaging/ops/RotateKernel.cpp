#include "imaging/ops/RotateKernel.h"

#include "imaging/dib/DIB.h"
#include "imaging/parallel/ParallelRows.h"

#include <atomic>
#include <cmath>
#include <cstring>

namespace {

bool IsRotateDepth(int bits)
{
    return bits == 1 || bits == 4 || bits == 8 || bits == 16 || bits == 24 || bits == 32 || bits == 64;
}

// Where destination pixel (column, storage row) comes from in the source:
// source x = x0 + dxColumn * column + dxRow * row, and likewise for y.
struct SourceMap {
    std::int32_t x0, dxColumn, dxRow;
    std::int32_t y0, dyColumn, dyRow;
};

SourceMap MapForTurn(int turn, std::int32_t width, std::int32_t height)
{
    switch (turn) {
    case 90: return {width - 1, 0, -1, 0, 1, 0};
    case 180: return {width - 1, -1, 0, height - 1, 0, -1};
    case 270: return {0, 0, 1, height - 1, -1, 0};
    default: return {0, 1, 0, 0, 0, 1};
    }
}

int ReadPacked(const BYTE* row, std::int32_t x, int bits)
{
    if (bits == 1)
        return (row[x >> 3] >> (7 - (x & 7))) & 1;
    return (row[x >> 1] >> ((x & 1) ? 0 : 4)) & 15;
}

// The destination row must be clear: packed pixels are ORed in.
void WritePacked(BYTE* row, std::int32_t x, int bits, int value)
{
    if (bits == 1)
        row[x >> 3] |= BYTE(value << (7 - (x & 7)));
    else
        row[x >> 1] |= BYTE(value << ((x & 1) ? 0 : 4));
}

void RotateRow(const CDIB& from, BYTE* out, std::int32_t row, std::int32_t width, const SourceMap& map)
{
    const int bits = from.GetBitCount();
    const std::size_t unit = std::size_t(bits / 8);
    for (std::int32_t c = 0; c < width; ++c) {
        const std::int32_t x = map.x0 + map.dxColumn * c + map.dxRow * row;
        const BYTE* in = from.GetRow(map.y0 + map.dyColumn * c + map.dyRow * row);
        if (bits < 8)
            WritePacked(out, c, bits, ReadPacked(in, x, bits));
        else
            std::memcpy(out + c * unit, in + x * unit, unit);
    }
}

// Percent of the caller's whole job; reported only when it grows. Used by
// one thread at a time (thread 0, then the caller after the loop).
class ShareProgress {
public:
    ShareProgress(ConvertCallback progress, void* context, std::int32_t rows, double start, double end)
        : m_progress(progress), m_context(context), m_rows(rows), m_start(start), m_end(end),
          m_last(Percent(0))
    {
    }

    bool Report(std::int32_t rowsDone)
    {
        if (!m_progress)
            return true;
        const int percent = Percent(rowsDone);
        if (percent <= m_last)
            return true;
        m_last = percent;
        return m_progress(m_context, percent, 100) != 0;
    }

private:
    int Percent(std::int32_t rowsDone) const
    {
        return static_cast<int>(std::lround((double(rowsDone) / m_rows * (m_end - m_start) + m_start) * 100.0));
    }

    ConvertCallback m_progress;
    void* m_context;
    std::int32_t m_rows;
    double m_start;
    double m_end;
    int m_last;
};

} // namespace

bool NormalizeQuarterTurn(int angle, int& quarterTurn)
{
    // Angles below -360 still land inside one turn.
    const int turn = ((angle % 360) + 360) % 360;
    if (turn % 90 != 0)
        return false;
    quarterTurn = turn;
    return true;
}

bool RotateKernel(const CDIBPtr& source, const CDIBPtr& result, int angle, ConvertCallback progress, void* context,
                  double progressStart, double progressEnd)
{
    int turn = 0;
    if (!source.IsValid() || !result.IsValid() || !NormalizeQuarterTurn(angle, turn))
        return false;
    const CDIB& from = *source;
    CDIB& to = *result;
    const int bits = from.GetBitCount();
    const bool swapped = turn == 90 || turn == 270;
    const std::int32_t width = swapped ? from.GetHeight() : from.GetWidth();
    const std::int32_t height = swapped ? from.GetWidth() : from.GetHeight();
    if (!IsRotateDepth(bits) || to.GetBitCount() != bits || to.GetWidth() != width || to.GetHeight() != height)
        return false;
    const SourceMap map = MapForTurn(turn, from.GetWidth(), from.GetHeight());
    const auto rowBytes = static_cast<std::size_t>((std::int64_t(width) * bits + 7) / 8);
    ShareProgress share(progress, context, height, progressStart, progressEnd);
    std::atomic<std::int32_t> done{0};
    const bool finished = ForEachRowParallel(
        0, height,
        [&](std::int32_t row) {
            BYTE* out = to.GetRow(row);
            if (bits < 8)
                std::memset(out, 0, rowBytes);
            RotateRow(from, out, row, width, map);
            done.fetch_add(1, std::memory_order_relaxed);
        },
        [&](std::int32_t) { return share.Report(done.load(std::memory_order_relaxed)); });
    return finished && share.Report(height);
}
