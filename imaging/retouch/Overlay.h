#pragma once
// Places one picture over another, once or tiled, optionally leaving out the
// overlay's pixels of a key colour.

#include "imaging/convert/BufferConvert.h"
#include "imaging/dib/DIBPtr.h"
#include "platform/types/WinTypes.h"

#include <cstdint>

struct OverlayOptions {
    std::int32_t tile = 0;
    // Leave out overlay pixels equal to the key colour.
    std::int32_t transparent = 0;
    // The key is the overlay's top-left pixel instead of `key`.
    std::int32_t keyFromOverlay = 0;
    BYTE key[3] = {0, 0, 0}; // blue, green, red (a grey picture compares the first)
    // Storage position of the overlay's first pixel (bottom-left) in the base;
    // with tiling, the phase of the tiles.
    std::int32_t x = 0;
    std::int32_t y = 0;
};

// Writes base, then the overlay, into result; all three of one depth (8 or
// 24 bpp) and result of the base's size. Callback (context, row, height); 0
// stops with false.
bool OverlayKernel(CDIB& result, const CDIB& base, const CDIB& overlay, const OverlayOptions& options,
                   ConvertCallback progress, void* context);

// A grey base gives an 8-bit grey result (both pictures taken as 8-bit grey),
// any other a 24 bpp result; empty on failure.
CDIBPtr OverlayDIB(const CDIBPtr& base, const CDIBPtr& overlay, const OverlayOptions& options,
                   ConvertCallback progress = nullptr, void* context = nullptr);
