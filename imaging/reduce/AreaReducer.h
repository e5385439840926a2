#pragma once
// Shrinks a picture by area averaging while its rows arrive one at a time
// (storage order), so a decoder can make a small picture without holding the
// large one. Input rows: 1, 4 or 8 bpp with a palette, 16 bpp 5-5-5 or
// 24 bpp; output rows 24 bpp, or 8-bit grey in grey mode (palette inputs
// only). Weights are 12-bit fixed point: 4096 is one destination pixel.
// Destination pixel d covers source positions [d × n / m, (d + 1) × n / m)
// of a source of n pixels reduced to m: the picture's edges meet and every
// source pixel weighs the same in total.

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
    // Starts over at destination row `destinationRow` of a reducer without
    // sharpening, so that bands of one picture can be reduced apart: the
    // next PushRow takes the returned source row, and the rows written are
    // those the whole run would write from that destination row on.
    std::int32_t SeekRow(std::int32_t destinationRow);
    // Horizontal reduction of one row, without vertical state. Grey mode
    // averages palette indexes; colour mode expands 5-bit fields to v × 8.
    void ReduceRowOnly(const BYTE* sourceRow, BYTE* destinationRow);

    std::int32_t OutputRowBytes() const { return m_outputRowBytes; }

private:
    // Where source pixel i of n ends, in destination units of 4096, for m
    // destination pixels.
    static std::int64_t Boundary(std::int64_t i, std::int32_t n, std::int32_t m);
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
    std::vector<std::int32_t> m_columnWeights; // per source column
    std::int32_t m_row = 0;                     // the next source row
    std::int64_t m_position = 0;                // vertical position reached, destination units
    std::int32_t m_need = 0;                    // weight the current destination row still lacks
    std::int32_t m_produced = 0;
    CRowSharpener3x3 m_sharpener;
};
