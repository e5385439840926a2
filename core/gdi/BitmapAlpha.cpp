#include "core/gdi/BitmapAlpha.h"

#include <cstring>

namespace {

bool Is32Bit(const ui::Bitmap& bitmap) { return !bitmap.IsNull() && bitmap.Image().depth() == 32; }

// Calls f(pixel bytes) for every pixel, row by row.
template <class F>
void ForEachPixel(QImage& image, F f)
{
    for (int y = 0; y < image.height(); ++y) {
        BYTE* row = image.scanLine(y);
        for (int x = 0; x < image.width(); ++x)
            f(row + 4 * x);
    }
}

} // namespace

bool SetBitmapAlpha(ui::Bitmap& bitmap, BYTE alpha)
{
    if (!Is32Bit(bitmap))
        return false;
    ForEachPixel(bitmap.Image(), [alpha](BYTE* p) { p[3] = alpha; });
    return true;
}

bool BitmapHasAlpha(const ui::Bitmap& bitmap)
{
    if (!Is32Bit(bitmap))
        return false;
    const QImage& image = bitmap.Image();
    for (int y = 0; y < image.height(); ++y) {
        const BYTE* row = image.constScanLine(y);
        for (int x = 0; x < image.width(); ++x)
            if (row[4 * x + 3] != 0)
                return true;
    }
    return false;
}

bool ScaleBitmapByAlpha(ui::Bitmap& bitmap, bool colourKey)
{
    if (!Is32Bit(bitmap))
        return false;
    QImage& image = bitmap.Image();
    BYTE key[4] = {};
    // The key is the picture's bottom-left pixel, made opaque first, so its
    // colour is unchanged by the scaling.
    std::memcpy(key, image.constScanLine(image.height() - 1), 4);
    ForEachPixel(image, [colourKey, &key](BYTE* p) {
        if (colourKey)
            p[3] = 255;
        for (int c = 0; c < 3; ++c)
            p[c] = static_cast<BYTE>(p[c] * p[3] / 255);
        if (colourKey && std::memcmp(p, key, 3) == 0)
            p[3] = 0;
    });
    return true;
}

ui::Bitmap CopyBitmapRect(const ui::Bitmap& bitmap, int x, int y, int width, int height)
{
    if (bitmap.IsNull() || width <= 0 || height <= 0)
        return {};
    return ui::Bitmap(bitmap.Image().copy(x, y, width, height));
}
