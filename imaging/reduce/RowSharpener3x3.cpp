#include "imaging/reduce/RowSharpener3x3.h"

#include <algorithm>
#include <cstring>

bool CRowSharpener3x3::Init(std::int32_t width, int bytesPerPixel, std::int32_t rows)
{
    if ((bytesPerPixel != 1 && bytesPerPixel != 3) || width <= 0 || rows <= 0)
        return false;
    m_width = width;
    m_bytes = bytesPerPixel;
    m_rows = rows;
    m_received = 0;
    m_previous.assign(std::size_t(width) * bytesPerPixel, 0);
    m_current.assign(std::size_t(width) * bytesPerPixel, 0);
    return true;
}

int CRowSharpener3x3::PushRow(const std::uint8_t* in, std::uint8_t* out)
{
    const std::size_t bytes = m_current.size();
    if (PassesThrough()) {
        std::memcpy(out, in, bytes);
        return 1;
    }
    ++m_received;
    if (m_received == 1) {
        std::memcpy(m_current.data(), in, bytes);
        return 0;
    }
    if (m_received == 2)
        std::memcpy(out, m_current.data(), bytes);
    else
        Sharpen(m_previous.data(), m_current.data(), in, out);
    m_previous.swap(m_current);
    std::memcpy(m_current.data(), in, bytes);
    return 1;
}

int CRowSharpener3x3::Flush(std::uint8_t* out)
{
    if (PassesThrough() || m_received == 0)
        return 0;
    std::memcpy(out, m_current.data(), m_current.size());
    m_received = 0;
    return 1;
}

void CRowSharpener3x3::Sharpen(const std::uint8_t* above, const std::uint8_t* row, const std::uint8_t* below,
                               std::uint8_t* out) const
{
    const int b = m_bytes;
    const std::size_t last = std::size_t(m_width - 1) * b;
    std::memcpy(out, row, b);
    std::memcpy(out + last, row + last, b);
    for (std::size_t i = b; i < last; ++i) {
        const int edges = above[i] + below[i] + row[i - b] + row[i + b];
        const int corners = above[i - b] + above[i + b] + below[i - b] + below[i + b];
        const int sum = 28 * row[i] - 2 * edges - corners;
        out[i] = static_cast<std::uint8_t>(std::clamp((sum + 7) >> 4, 0, 255));
    }
}
