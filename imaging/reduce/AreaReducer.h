#pragma once
// Shrinks a picture by area averaging while its rows arrive one at a time
// (storage order), so a decoder can make a small picture without holding the
// large one. Input rows: 1, 4 or 8 bpp with a palette, 16 bpp 5-5-5 or
// 24 bpp; output rows 24 bpp, or 8-bit grey in grey mode (palette inputs
// only). Weights are 12-bit fixed point: 4096 is one destination pixel.

#include "imaging/reduce/RowSharpener3x3.h"
#include "platform/types/BitmapTypes.h"

#include <cstdint>
#include <vector>

class CAreaReducer {
public:
    // palette holds 2^bits entries for 1, 4 and 8 bpp.
    // 0 when set up; -1 for zero sizes, an enlargement in either direction,
    // a depth it cannot read (grey mode reads 1, 4 and 8 bpp only) or a
    // palette depth without a palette.
    int Init(SIZE source, SIZE destination, int bits, bool grey, const RGBQUAD* palette, bool sharpen);
    // Feeds the next source row; 1 when a destination row was written into
    // destinationRow (output row length bytes). With sharpening the output
    // runs one row behind and the call after the last row yields that row.
    int PushRow(const BYTE* sourceRow, BYTE* destinationRow);
    // Horizontal reduction of one row, without vertical state. Grey mode
    // averages palette indexes; colour mode expands 5-bit fields to v × 8.
    void ReduceRowOnly(const BYTE* sourceRow, BYTE* destinationRow);

    std::int32_t OutputRowBytes() const { return m_outputRowBytes; }

private:
    void DecodeRow(const BYTE* row, bool fullRange555, bool indexesOnly);
    void AccumulateRow(std::int32_t weight);
    void FinishRow(std::int32_t weight);
    void ReduceRow(const BYTE* finished, BYTE* out) const;
    int Emit(BYTE* destinationRow);

    SIZE m_source{};
    SIZE m_destination{};
    int m_bits = 0;
    int m_channels = 3;
    bool m_sharpen = false;
    std::int32_t m_outputRowBytes = 0;
    std::vector<RGBQUAD> m_palette;
    std::vector<std::int32_t> m_accumulators; // channels per source column
    std::vector<BYTE> m_samples;              // the current row decoded, channels per pixel
    std::vector<BYTE> m_finished;             // vertically finished row, channels per pixel
    std::vector<BYTE> m_unsharpened;          // output row before sharpening
    std::int32_t m_hx = 0;
    std::int32_t m_vy = 0;
    std::int32_t m_need = 0;
    std::int32_t m_have = 0;
    std::int32_t m_produced = 0;
    CRowSharpener3x3 m_sharpener;
};
