#include "platform/ui/gfx/ImageList.h"

#include "platform/ui/gfx/DC.h"
#include "platform/ui/gfx/Geometry.h"

namespace ui {

int ImageList::Add(const QImage& strip, COLORREF mask)
{
    if (strip.isNull() || strip.height() != m_cy || strip.width() < m_cx)
        return -1;
    QImage argb = strip.convertToFormat(QImage::Format_ARGB32);
    if (mask != CLR_NONE) {
        const QRgb key = qRgb(GetRValue(mask), GetGValue(mask), GetBValue(mask)) & 0xFFFFFF;
        for (int y = 0; y < argb.height(); ++y) {
            auto* p = reinterpret_cast<QRgb*>(argb.scanLine(y));
            for (int x = 0; x < argb.width(); ++x)
                if ((p[x] & 0xFFFFFF) == key)
                    p[x] = 0;
        }
    }
    const int first = GetImageCount();
    for (int x = 0; x + m_cx <= argb.width(); x += m_cx)
        m_images.push_back(argb.copy(x, 0, m_cx, m_cy).convertToFormat(QImage::Format_ARGB32_Premultiplied));
    return first;
}

QImage ImageList::Image(int index) const
{
    return index >= 0 && index < GetImageCount() ? m_images[static_cast<size_t>(index)] : QImage();
}

BOOL ImageList::Draw(DC& dc, int index, POINT pt, UINT) const
{
    // Both styles end up transparent: the list keeps its mask as alpha.
    const QImage image = Image(index);
    if (image.isNull())
        return FALSE;
    BLENDFUNCTION blend;
    blend.AlphaFormat = AC_SRC_ALPHA;
    return dc.AlphaBlend(Rect(pt.x, pt.y, pt.x + m_cx, pt.y + m_cy), image, Rect(0, 0, m_cx, m_cy), blend);
}

} // namespace ui
