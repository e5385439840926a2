#include "imaging/reduce/AreaReducer.h"

#include <algorithm>
#include <cstring>

int CAreaReducer::Init(SIZE source, SIZE destination, int bits, bool grey, const RGBQUAD* palette, bool sharpen)
{
    const bool paletted = bits == 1 || bits == 4 || bits == 8;
    if (source.cx <= 0 || source.cy <= 0 || destination.cx <= 0 || destination.cy <= 0 ||
        destination.cx > source.cx || destination.cy > source.cy)
        return -1;
    if (!(paletted || bits == 16 || bits == 24) || (grey && !paletted) || (paletted && !palette))
        return -1;
    m_source = source;
    m_destination = destination;
    m_bits = bits;
    m_channels = grey ? 1 : 3;
    m_sharpen = sharpen;
    m_palette.assign(palette ? palette : nullptr, palette ? palette + (1 << (paletted ? bits : 0)) : nullptr);
    m_outputRowBytes = static_cast<std::int32_t>((std::int64_t(m_channels) * 8 * destination.cx + 31) / 32 * 4);
    m_accumulators.assign(std::size_t(source.cx) * m_channels, 0);
    m_samples.assign(std::size_t(source.cx) * 4, 0);
    m_finished.assign(std::size_t(source.cx) * 4, 0);
    m_unsharpened.assign(std::size_t(destination.cx) * 3 + 3, 0);
    m_columnWeights.resize(std::size_t(source.cx));
    for (std::int32_t x = 0; x < source.cx; ++x)
        m_columnWeights[x] = static_cast<std::int32_t>(Boundary(x + 1, source.cx, destination.cx) -
                                                       Boundary(x, source.cx, destination.cx));
    if (sharpen)
        m_sharpener.Init(destination.cx, m_channels, destination.cy);
    SeekRow(0);
    return 0;
}

std::int64_t CAreaReducer::Boundary(std::int64_t i, std::int32_t n, std::int32_t m)
{
    return (i * m * 4096 + n / 2) / n;
}

std::int32_t CAreaReducer::SeekRow(std::int32_t destinationRow)
{
    const std::int64_t start = std::int64_t(destinationRow) * 4096;
    // The source row where the destination row starts: the first one that
    // ends after that point.
    auto row = static_cast<std::int32_t>(std::int64_t(destinationRow) * m_source.cy / m_destination.cy);
    while (row > 0 && Boundary(row, m_source.cy, m_destination.cy) > start)
        --row;
    while (Boundary(row + 1, m_source.cy, m_destination.cy) <= start)
        ++row;
    m_row = row;
    m_position = start;
    m_need = 4096;
    m_produced = destinationRow;
    // Half a unit makes the final shift round.
    std::fill(m_accumulators.begin(), m_accumulators.end(), 2048);
    return row;
}

void CAreaReducer::DecodeRow(const BYTE* row, bool fullRange555, bool indexesOnly)
{
    BYTE* out = m_samples.data();
    if (m_bits == 24) {
        std::memcpy(out, row, std::size_t(m_source.cx) * 3);
        return;
    }
    for (std::int32_t x = 0; x < m_source.cx; ++x, out += m_channels) {
        if (m_bits == 16) {
            const unsigned v = row[2 * x] | row[2 * x + 1] << 8;
            for (int c = 0; c < 3; ++c) {
                const unsigned field = (v >> (5 * c)) & 31;
                out[c] = static_cast<BYTE>(fullRange555 ? (field * 255 + 16) / 31 : field * 8);
            }
            continue;
        }
        // Packed pixels are read most significant first, the last partial byte included.
        const std::int64_t bit = std::int64_t(x) * m_bits;
        const unsigned index = (row[bit / 8] >> (8 - m_bits - bit % 8)) & ((1u << m_bits) - 1);
        if (indexesOnly) {
            out[0] = static_cast<BYTE>(index);
        } else if (m_channels == 1) {
            out[0] = m_palette[index].rgbGreen;
        } else {
            out[0] = m_palette[index].rgbBlue;
            out[1] = m_palette[index].rgbGreen;
            out[2] = m_palette[index].rgbRed;
        }
    }
}

void CAreaReducer::AccumulateRow(std::int32_t weight)
{
    for (std::size_t i = 0; i < m_accumulators.size(); ++i)
        m_accumulators[i] += m_samples[i] * weight;
}

void CAreaReducer::FinishRow(std::int32_t weight)
{
    for (std::size_t i = 0; i < m_accumulators.size(); ++i) {
        m_finished[i] = static_cast<BYTE>(std::min((m_accumulators[i] + m_samples[i] * weight) >> 12, 255));
        m_accumulators[i] = 2048;
    }
    ++m_produced;
}

void CAreaReducer::ReduceRow(const BYTE* finished, BYTE* out) const
{
    const int C = m_channels;
    if (m_source.cx == m_destination.cx) {
        std::memcpy(out, finished, std::size_t(m_source.cx) * C);
        return;
    }
    std::int32_t need = 4096, accumulators[3] = {2048, 2048, 2048}, emitted = 0;
    for (std::int32_t x = 0; x < m_source.cx; ++x) {
        const BYTE* sample = finished + std::int64_t(x) * C;
        std::int32_t left = m_columnWeights[x];
        if (left >= need) {
            for (int c = 0; c < C; ++c) {
                out[emitted * C + c] = static_cast<BYTE>(std::min((accumulators[c] + need * sample[c]) >> 12, 255));
                accumulators[c] = 2048;
            }
            ++emitted;
            left -= need;
            need = 4096;
        }
        for (int c = 0; c < C; ++c)
            accumulators[c] += left * sample[c];
        need -= left;
    }
}

int CAreaReducer::Emit(BYTE* destinationRow)
{
    if (!m_sharpen) {
        ReduceRow(m_finished.data(), destinationRow);
        return 1;
    }
    ReduceRow(m_finished.data(), m_unsharpened.data());
    return m_sharpener.PushRow(m_unsharpened.data(), destinationRow);
}

int CAreaReducer::PushRow(const BYTE* sourceRow, BYTE* destinationRow)
{
    if (m_produced >= m_destination.cy)
        return m_sharpen ? m_sharpener.Flush(destinationRow) : 0;
    DecodeRow(sourceRow, true, false);
    const std::int64_t end = Boundary(++m_row, m_source.cy, m_destination.cy);
    auto weight = static_cast<std::int32_t>(end - m_position);
    m_position = end;
    int result = 0;
    if (weight >= m_need) {
        FinishRow(m_need);
        result = Emit(destinationRow);
        weight -= m_need;
        m_need = 4096;
    }
    if (weight > 0)
        AccumulateRow(weight);
    m_need -= weight;
    return result;
}

void CAreaReducer::ReduceRowOnly(const BYTE* sourceRow, BYTE* destinationRow)
{
    DecodeRow(sourceRow, false, m_channels == 1);
    ReduceRow(m_samples.data(), destinationRow);
}
