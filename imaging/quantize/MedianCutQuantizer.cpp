#include "imaging/quantize/MedianCutQuantizer.h"

#include <algorithm>
#include <climits>

namespace {

constexpr int kCells[3] = {32, 64, 32};
// Cell side in 0..255 units and the distance weight of each channel (blue,
// green, red); a box side in cells times both gives comparable lengths.
constexpr int kCellSize[3] = {8, 4, 8};
constexpr int kWeight[3] = {1, 3, 2};

int Scaled(int channel, int delta)
{
    const int d = delta * kWeight[channel];
    return d * d;
}

} // namespace

bool CMedianCutQuantizer::Init(std::int32_t colours, bool dither, std::int32_t width, const BYTE* palette)
{
    if (colours < 1 || colours > 256 || width < 1)
        return false;
    for (int k = 0; k < 256; ++k) {
        for (int c = 0; c < 3; ++c)
            m_colorMap[c][k] = palette && k < colours ? palette[3 * k + c] : 0;
    }
    m_colorCount = colours;
    m_width = width;
    m_dither = dither;
    m_rightToLeft = false;
    m_histogram.assign(32 * 64 * 32, 0);
    if (dither) {
        m_diffusion.Init(width);
        BuildErrorLimitTable(m_errorLimit);
    }
    return true;
}

void CMedianCutQuantizer::CountRow(const BYTE* row)
{
    for (std::int32_t x = 0; x < m_width; ++x) {
        std::uint16_t& cell = Cell(row[3 * x] >> 3, row[3 * x + 1] >> 2, row[3 * x + 2] >> 3);
        if (cell != 0xFFFF)
            ++cell;
    }
}

void CMedianCutQuantizer::FinishCounting()
{
    SelectColors(m_colorCount);
    std::fill(m_histogram.begin(), m_histogram.end(), 0);
}

void CMedianCutQuantizer::SetPalette(const RGBQUAD* entries)
{
    for (std::int32_t k = 0; k < m_colorCount; ++k) {
        m_colorMap[0][k] = entries[k].rgbBlue;
        m_colorMap[1][k] = entries[k].rgbGreen;
        m_colorMap[2][k] = entries[k].rgbRed;
    }
    std::fill(m_histogram.begin(), m_histogram.end(), 0);
}

std::int32_t CMedianCutQuantizer::GetPalette(RGBQUAD* entries) const
{
    for (std::int32_t k = 0; k < m_colorCount; ++k)
        entries[k] = RGBQUAD{m_colorMap[0][k], m_colorMap[1][k], m_colorMap[2][k], 0};
    return m_colorCount;
}

void CMedianCutQuantizer::Destroy()
{
    m_diffusion.Init(0);
    m_histogram.clear();
    m_histogram.shrink_to_fit();
}

void CMedianCutQuantizer::SelectColors(std::int32_t desired)
{
    std::vector<Box> boxes{Box{{0, 0, 0}, {31, 63, 31}, 0, 0}};
    UpdateBox(boxes[0]);
    MedianCut(boxes, desired);
    for (std::size_t i = 0; i < boxes.size(); ++i)
        BoxColor(boxes[i], static_cast<int>(i));
    m_colorCount = static_cast<std::int32_t>(boxes.size());
}

void CMedianCutQuantizer::UpdateBox(Box& box)
{
    // Shrinks each side to the outermost planes holding a counted cell.
    auto planeHasCount = [&](int axis, int plane) {
        int lo[3] = {box.min[0], box.min[1], box.min[2]};
        int hi[3] = {box.max[0], box.max[1], box.max[2]};
        lo[axis] = hi[axis] = plane;
        for (int a = lo[0]; a <= hi[0]; ++a)
            for (int b = lo[1]; b <= hi[1]; ++b)
                for (int c = lo[2]; c <= hi[2]; ++c)
                    if (Cell(a, b, c) != 0)
                        return true;
        return false;
    };
    for (int axis = 0; axis < 3; ++axis) {
        if (box.max[axis] <= box.min[axis])
            continue;
        for (int p = box.min[axis]; p <= box.max[axis]; ++p) {
            if (planeHasCount(axis, p)) {
                box.min[axis] = p;
                break;
            }
        }
        for (int p = box.max[axis]; p >= box.min[axis]; --p) {
            if (planeHasCount(axis, p)) {
                box.max[axis] = p;
                break;
            }
        }
    }
    box.volume = 0;
    for (int axis = 0; axis < 3; ++axis) {
        const std::int64_t side = std::int64_t(box.max[axis] - box.min[axis]) * kCellSize[axis] * kWeight[axis];
        box.volume += side * side;
    }
    box.colorCount = 0;
    for (int a = box.min[0]; a <= box.max[0]; ++a)
        for (int b = box.min[1]; b <= box.max[1]; ++b)
            for (int c = box.min[2]; c <= box.max[2]; ++c)
                box.colorCount += Cell(a, b, c) != 0;
}

void CMedianCutQuantizer::MedianCut(std::vector<Box>& boxes, std::int32_t desired)
{
    while (static_cast<std::int32_t>(boxes.size()) < desired) {
        const bool byVolume = desired < 2 * static_cast<std::int32_t>(boxes.size());
        Box* chosen = nullptr;
        std::int64_t best = 0;
        for (Box& box : boxes) {
            const std::int64_t measure = byVolume ? box.volume : (box.volume > 0 ? box.colorCount : 0);
            if (measure > best) {
                best = measure;
                chosen = &box;
            }
        }
        if (!chosen)
            return;
        std::int64_t length[3];
        for (int axis = 0; axis < 3; ++axis)
            length[axis] = std::int64_t(chosen->max[axis] - chosen->min[axis]) * kCellSize[axis] * kWeight[axis];
        const int axis = length[0] > length[1] && length[0] > length[2] ? 0 : length[1] >= length[2] ? 1 : 2;
        Box split = *chosen;
        const int middle = (chosen->max[axis] + chosen->min[axis]) / 2;
        chosen->max[axis] = middle;
        split.min[axis] = middle + 1;
        UpdateBox(*chosen);
        UpdateBox(split);
        boxes.push_back(split); // invalidates `chosen`, which is no longer used
    }
}

void CMedianCutQuantizer::BoxColor(const Box& box, int index)
{
    std::int64_t total = 0;
    std::int64_t sum[3] = {0, 0, 0};
    for (int a = box.min[0]; a <= box.max[0]; ++a)
        for (int b = box.min[1]; b <= box.max[1]; ++b)
            for (int c = box.min[2]; c <= box.max[2]; ++c) {
                const std::int64_t count = Cell(a, b, c);
                const int at[3] = {a, b, c};
                total += count;
                for (int k = 0; k < 3; ++k)
                    sum[k] += count * (at[k] * kCellSize[k] + kCellSize[k] / 2);
            }
    for (int k = 0; k < 3; ++k) {
        // An empty histogram (nothing counted) gives the box's centre instead of
        // dividing by zero.
        const std::int64_t centre = ((box.min[k] + box.max[k]) * kCellSize[k] + kCellSize[k]) / 2;
        m_colorMap[k][index] = static_cast<BYTE>(total ? (sum[k] + total / 2) / total : centre);
    }
}

void CMedianCutQuantizer::FillInverseMapBox(int c0, int c1, int c2)
{
    const int base[3] = {(c0 & ~3) * 8 + 4, (c1 & ~7) * 4 + 2, (c2 & ~3) * 8 + 4};
    const int span[3] = {24, 28, 24};
    // Colours whose nearest possible distance to the block beats the best
    // farthest distance of any colour are the only candidates.
    std::vector<int> minDist(m_colorCount), candidates;
    int minmax = INT_MAX;
    for (int k = 0; k < m_colorCount; ++k) {
        int lo = 0, hi = 0;
        for (int c = 0; c < 3; ++c) {
            const int v = m_colorMap[c][k], min = base[c], max = base[c] + span[c];
            if (v < min)
                lo += Scaled(c, v - min);
            else if (v > max)
                lo += Scaled(c, v - max);
            hi += Scaled(c, v <= (min + max) / 2 ? v - max : v - min);
        }
        minDist[k] = lo;
        minmax = std::min(minmax, hi);
    }
    for (int k = 0; k < m_colorCount; ++k)
        if (minDist[k] <= minmax)
            candidates.push_back(k);

    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 8; ++j)
            for (int l = 0; l < 4; ++l) {
                const int at[3] = {base[0] + 8 * i, base[1] + 4 * j, base[2] + 8 * l};
                int best = INT_MAX, winner = 0;
                for (int k : candidates) {
                    int d = 0;
                    for (int c = 0; c < 3; ++c)
                        d += Scaled(c, at[c] - m_colorMap[c][k]);
                    if (d < best) {
                        best = d;
                        winner = k;
                    }
                }
                Cell((c0 & ~3) + i, (c1 & ~7) + j, (c2 & ~3) + l) = static_cast<std::uint16_t>(winner + 1);
            }
}

int CMedianCutQuantizer::Lookup(int blue, int green, int red)
{
    const int c0 = blue >> 3, c1 = green >> 2, c2 = red >> 3;
    if (Cell(c0, c1, c2) == 0)
        FillInverseMapBox(c0, c1, c2);
    return Cell(c0, c1, c2) - 1;
}

void CMedianCutQuantizer::MapRow(const BYTE* source, BYTE* target, std::int32_t width)
{
    if (m_colorCount < 1 || m_histogram.empty())
        return;
    width = std::min(width, m_width);
    if (!m_dither) {
        for (std::int32_t x = 0; x < width; ++x)
            target[x] = static_cast<BYTE>(Lookup(source[3 * x], source[3 * x + 1], source[3 * x + 2]));
        return;
    }
    const bool rightToLeft = m_rightToLeft;
    m_rightToLeft = !m_rightToLeft;
    m_diffusion.Row(
        source, target, rightToLeft,
        [this](int sum) { return m_errorLimit[std::max(std::min(sum, 255), -255) + 255]; },
        [this](int* v) {
            const int index = Lookup(v[0], v[1], v[2]);
            for (int c = 0; c < 3; ++c)
                v[c] = m_colorMap[c][index];
            return index;
        });
}
