#include "platform/ui/gfx/PixelView.h"

namespace ui {
namespace {

QImage::Format FormatOf(const PixelView& v)
{
    switch (v.bitsPerPixel) {
    case 8:
        return QImage::Format_Indexed8;
    case 16:
        return QImage::Format_Grayscale16;
    case 24:
        return QImage::Format_BGR888;
    case 32:
        if (!v.hasAlpha)
            return QImage::Format_RGB32;
        return v.premultiplied ? QImage::Format_ARGB32_Premultiplied : QImage::Format_ARGB32;
    default:
        return QImage::Format_Invalid;
    }
}

bool IsDrawableSectionDepth(int bits)
{
    return bits == 8 || bits == 24 || bits == 32;
}

} // namespace

PixelView PixelViewOf(HBITMAP section)
{
    DIBSECTION ds;
    if (GetObject(section, sizeof ds, &ds) == 0 || !IsDrawableSectionDepth(ds.dsBm.bmBitsPixel))
        return {};
    PixelView view;
    view.bits = ds.dsBm.bmBits;
    view.width = ds.dsBm.bmWidth;
    view.height = ds.dsBm.bmHeight;
    view.stride = ds.dsBm.bmWidthBytes;
    view.bottomUp = ds.dsBmih.biHeight > 0;
    view.bitsPerPixel = ds.dsBm.bmBitsPixel;
    view.palette = ds.dsColors;
    view.paletteSize = static_cast<int>(DibColorEntries(ds.dsBmih));
    return view;
}

QImage SharedImageOf(const PixelView& v)
{
    const QImage::Format format = FormatOf(v);
    const bool geometryOk = v.width > 0 && v.height > 0 && v.stride >= (v.width * v.bitsPerPixel + 7) / 8;
    if (v.bits == nullptr || format == QImage::Format_Invalid || !geometryOk)
        return {};
    QImage image(static_cast<const uchar*>(v.bits), v.width, v.height, v.stride, format);
    if (format == QImage::Format_Indexed8) {
        QList<QRgb> table;
        for (int i = 0; i < 256; ++i) {
            const bool given = v.palette != nullptr && i < v.paletteSize;
            const RGBQUAD q = given ? v.palette[i] : RGBQUAD{BYTE(i), BYTE(i), BYTE(i), 0};
            table.append(qRgb(q.rgbRed, q.rgbGreen, q.rgbBlue));
        }
        image.setColorTable(table);
    }
    return image;
}

} // namespace ui
