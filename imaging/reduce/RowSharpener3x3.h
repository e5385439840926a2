#pragma once
// Sharpens a stream of rows with a 3 × 3 kernel (centre 28, edge neighbours
// -2, corners -1, divided by 16) while they arrive. Output runs one row
// behind input; the first and last rows and the first and last pixel of
// each row pass unchanged, as do pictures of two or fewer rows or columns.

#include <cstdint>
#include <vector>

class CRowSharpener3x3 {
public:
    // bytesPerPixel 1 (grey) or 3 (blue, green, red); rows is the total the
    // stream will deliver. False for other pixel sizes.
    bool Init(std::int32_t width, int bytesPerPixel, std::int32_t rows);
    // 1 when a row was written to out (never more than one per call).
    int PushRow(const std::uint8_t* in, std::uint8_t* out);
    // Writes the held last row; 1 when there was one.
    int Flush(std::uint8_t* out);

private:
    void Sharpen(const std::uint8_t* above, const std::uint8_t* row, const std::uint8_t* below,
                 std::uint8_t* out) const;
    bool PassesThrough() const { return m_rows <= 2 || m_width <= 2; }

    std::int32_t m_width = 0;
    int m_bytes = 0;
    std::int32_t m_rows = 0;
    std::int32_t m_received = 0;
    std::vector<std::uint8_t> m_previous;
    std::vector<std::uint8_t> m_current;
};
