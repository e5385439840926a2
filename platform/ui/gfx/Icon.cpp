#include "platform/ui/gfx/Icon.h"

#include "platform/ui/gfx/DC.h"
#include "platform/ui/gfx/Geometry.h"
#include "platform/ui/gfx/SystemColors.h"
#include "platform/ui/res/Res.h"

#include <algorithm>

namespace ui {

Icon Icon::FromResource(UINT id) { return FromQIcon(Res::Icon(id)); }

Icon Icon::FromQIcon(const QIcon& icon)
{
    Icon result;
    for (const QSize& size : icon.availableSizes())
        result.AddImage(icon.pixmap(size).toImage());
    return result;
}

void Icon::AddImage(const QImage& image)
{
    if (image.isNull())
        return;
    QImage premultiplied = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    for (QImage& existing : m_images)
        if (existing.size() == premultiplied.size()) {
            existing = std::move(premultiplied);
            return;
        }
    m_images.push_back(std::move(premultiplied));
}

std::vector<SIZE> Icon::Sizes() const
{
    std::vector<SIZE> sizes;
    for (const QImage& image : m_images)
        sizes.push_back({image.width(), image.height()});
    return sizes;
}

QImage Icon::ExactImage(int cx, int cy) const
{
    for (const QImage& image : m_images)
        if (image.width() == cx && image.height() == cy)
            return image;
    return {};
}

QImage Icon::ImageFor(int cx, int cy) const
{
    if (m_images.empty())
        return {};
    if (cx <= 0 && cy <= 0)
        return m_images.front();
    if (QImage exact = ExactImage(cx, cy); !exact.isNull())
        return exact;
    const auto area = [](const QImage& i) { return qint64(i.width()) * i.height(); };
    const QImage* best = nullptr;
    for (const QImage& image : m_images) {
        const bool larger = image.width() >= cx && image.height() >= cy;
        if (larger && (best == nullptr || area(image) < area(*best)))
            best = &image;
    }
    if (best == nullptr)
        best = &*std::max_element(m_images.begin(), m_images.end(),
                                  [&](const QImage& a, const QImage& b) { return area(a) < area(b); });
    return best->scaled(cx, cy, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

namespace {

BOOL Blend(DC& dc, int x, int y, const QImage& image)
{
    BLENDFUNCTION blend;
    blend.AlphaFormat = AC_SRC_ALPHA;
    return dc.AlphaBlend(Rect(x, y, x + image.width(), y + image.height()), image,
                         Rect(0, 0, image.width(), image.height()), blend);
}

} // namespace

BOOL Icon::Draw(DC& dc, int x, int y, int cx, int cy) const
{
    const QImage image = ImageFor(cx, cy);
    return !image.isNull() && Blend(dc, x, y, image);
}

QImage Icon::Silhouette(const QImage& image, COLORREF colour)
{
    QImage out = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < out.height(); ++y) {
        auto* p = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < out.width(); ++x) {
            const int a = qAlpha(p[x]);
            p[x] = qRgba(GetRValue(colour) * a / 255, GetGValue(colour) * a / 255, GetBValue(colour) * a / 255, a);
        }
    }
    return out;
}

BOOL Icon::DrawDisabled(DC& dc, int x, int y, int cx, int cy) const
{
    const QImage image = ImageFor(cx, cy);
    if (image.isNull())
        return FALSE;
    Blend(dc, x + 1, y + 1, Silhouette(image, GetSysColor(COLOR_3DHILIGHT)));
    return Blend(dc, x, y, Silhouette(image, GetSysColor(COLOR_3DSHADOW)));
}

BOOL DrawIconEx(DC& dc, int x, int y, const Icon& icon, int cx, int cy, UINT flags)
{
    if ((flags & DI_NORMAL) == 0)
        return FALSE;
    return icon.Draw(dc, x, y, cx, cy);
}

} // namespace ui
