#include "app/controls/ButtonImages.h"

#include <functional>

namespace controls {
namespace {

QImage MapPixels(const QImage& image, const std::function<QRgb(QRgb)>& map)
{
    QImage result = image.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < result.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(result.scanLine(y));
        for (int x = 0; x < result.width(); ++x)
            line[x] = map(line[x]);
    }
    return result.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

} // namespace

QImage GreyCopy(const QImage& image)
{
    return MapPixels(image, [](QRgb p) {
        const int grey = static_cast<int>(0.299 * qRed(p) + 0.587 * qGreen(p) + 0.114 * qBlue(p));
        return qRgba(grey, grey, grey, qAlpha(p));
    });
}

QImage DarkerCopy(const QImage& image)
{
    return MapPixels(image, [](QRgb p) {
        const auto darker = [](int c) { return static_cast<int>(c - c * 0.25); };
        return qRgba(darker(qRed(p)), darker(qGreen(p)), darker(qBlue(p)), qAlpha(p));
    });
}

QImage MaskedCopy(const QImage& image, COLORREF transparent)
{
    const QRgb key = qRgb(GetRValue(transparent), GetGValue(transparent), GetBValue(transparent));
    return MapPixels(image, [key](QRgb p) { return (p | 0xFF000000u) == key ? qRgba(0, 0, 0, 0) : p; });
}

} // namespace controls
