#pragma once
// Device-independent bitmaps of the window code: 32-bit images (premultiplied
// alpha, or opaque) with direct pixel access, and the effects the controls
// apply to them (transparent-colour masks, grey and faded looks).

#include "platform/types/WinTypes.h"

#include <QImage>

namespace ui {

class Bitmap {
public:
    Bitmap() = default;
    explicit Bitmap(QImage image) : m_image(std::move(image)) {}
    // Opaque (RGB32) or with alpha (premultiplied ARGB32), cleared to zero.
    static Bitmap Create(int width, int height, bool alpha);

    bool IsNull() const { return m_image.isNull(); }
    int Width() const { return m_image.width(); }
    int Height() const { return m_image.height(); }
    // Top-down rows of 32-bit pixels, B, G, R, A in memory order.
    BYTE* Bits() { return m_image.bits(); }
    int Stride() const { return static_cast<int>(m_image.bytesPerLine()); }
    QImage& Image() { return m_image; }
    const QImage& Image() const { return m_image; }

    // White where the picture has `transparent`, black elsewhere: the AND mask
    // of a masked blit. With blackenSource the picture's transparent pixels
    // become black, so the OR blit that follows leaves the background alone.
    Bitmap MakeMask(COLORREF transparent, bool blackenSource);
    // Luminance grey, alpha kept.
    Bitmap Grey() const;
    // Alpha multiplied by alpha / 255 (faded, disabled looks).
    Bitmap Faded(BYTE alpha) const;

private:
    QImage m_image;
};

} // namespace ui
