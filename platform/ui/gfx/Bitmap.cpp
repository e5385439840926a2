#include "platform/ui/gfx/Bitmap.h"

namespace ui {

Bitmap Bitmap::Create(int width, int height, bool alpha)
{
    QImage image(width, height, alpha ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32);
    image.fill(0);
    return Bitmap(std::move(image));
}

Bitmap Bitmap::MakeMask(COLORREF transparent, bool blackenSource)
{
    if (m_image.isNull())
        return {};
    if (m_image.format() != QImage::Format_RGB32 && m_image.format() != QImage::Format_ARGB32_Premultiplied)
        m_image = m_image.convertToFormat(QImage::Format_RGB32);
    const QRgb key = qRgb(GetRValue(transparent), GetGValue(transparent), GetBValue(transparent)) & 0xFFFFFF;
    QImage mask(m_image.size(), QImage::Format_RGB32);
    for (int y = 0; y < m_image.height(); ++y) {
        auto* src = reinterpret_cast<QRgb*>(m_image.scanLine(y));
        auto* dst = reinterpret_cast<QRgb*>(mask.scanLine(y));
        for (int x = 0; x < m_image.width(); ++x) {
            const bool clear = (src[x] & 0xFFFFFF) == key;
            dst[x] = clear ? 0xFFFFFFFFu : 0xFF000000u;
            if (clear && blackenSource)
                src[x] = 0xFF000000u;
        }
    }
    return Bitmap(std::move(mask));
}

Bitmap Bitmap::Grey() const
{
    if (m_image.isNull())
        return {};
    QImage out = m_image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < out.height(); ++y) {
        auto* p = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < out.width(); ++x) {
            // Premultiplied channels stay premultiplied when all three become one weighted sum.
            const int g = (qRed(p[x]) * 299 + qGreen(p[x]) * 587 + qBlue(p[x]) * 114) / 1000;
            p[x] = qRgba(g, g, g, qAlpha(p[x]));
        }
    }
    return Bitmap(std::move(out));
}

Bitmap Bitmap::Faded(BYTE alpha) const
{
    if (m_image.isNull())
        return {};
    QImage out = m_image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < out.height(); ++y) {
        auto* p = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < out.width(); ++x) {
            auto scale = [alpha](int v) { return (v * alpha + 127) / 255; };
            p[x] = qRgba(scale(qRed(p[x])), scale(qGreen(p[x])), scale(qBlue(p[x])), scale(qAlpha(p[x])));
        }
    }
    return Bitmap(std::move(out));
}

} // namespace ui
