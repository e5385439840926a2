#pragma once
// A plain description of someone else's pixel memory (the imaging core's
// bitmaps among others), so the drawing layer can draw it without knowing
// the owner's class and, where Qt can read the layout as it is, without a copy.

#include "platform/gdi/DIBSection.h"
#include "platform/types/BitmapTypes.h"

#include <QImage>

namespace ui {

struct PixelView {
    const void* bits = nullptr;
    int width = 0;
    int height = 0;
    int stride = 0;          // bytes from one storage row to the next
    bool bottomUp = true;    // storage row 0 is the bottom row of the picture
    int bitsPerPixel = 24;   // 8 (with palette), 16 (grey), 24 (B,G,R), 32 (B,G,R,A or B,G,R,x)
    bool hasAlpha = false;   // 32 bits: the fourth byte is alpha
    bool premultiplied = false;
    const RGBQUAD* palette = nullptr;
    int paletteSize = 0;
};

// The storage rows as an image sharing the memory (storage order: for a
// bottom-up view the image is upside down). Null for a layout Qt cannot
// address in place; the caller converts those first.
QImage SharedImageOf(const PixelView& view);

// The rows of a DIB section as they lie: 8 bits through its colour table,
// 24 bits, or 32 bits drawn opaque (a blit of a section ignores the fourth
// byte). Other depths and bad handles give a view without bits, which draws
// nothing. Valid while the section lives.
PixelView PixelViewOf(HBITMAP section);

} // namespace ui
