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

} // namespace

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
