#pragma once
// An icon as the window code uses it: one picture in several sizes, each a
// premultiplied 32-bit image. Drawing picks the size asked for; where it is
// missing the nearest larger size is scaled down (a smaller one scaled up looks
// worse). The disabled look is the embossed silhouette of a disabled control.

#include "platform/types/WinTypes.h"

#include <QIcon>
#include <QImage>

#include <vector>

namespace ui {

class DC;

class Icon {
public:
    Icon() = default;
    // Every size of the icon resource `id`; null when the module has none.
    static Icon FromResource(UINT id);
    static Icon FromQIcon(const QIcon& icon);

    // Adds a size, or replaces the image of that size.
    void AddImage(const QImage& image);
    bool IsNull() const { return m_images.empty(); }
    std::vector<SIZE> Sizes() const;
    // The image of exactly cx × cy, null when the icon has no such size.
    QImage ExactImage(int cx, int cy) const;
    // The image to show at cx × cy: exact, else scaled from the nearest larger
    // size, else from the largest. 0 for both means the first size added.
    QImage ImageFor(int cx, int cy) const;

    // Draws with per-pixel alpha at (x, y); cx, cy 0 for the icon's own size.
    BOOL Draw(DC& dc, int x, int y, int cx = 0, int cy = 0) const;
    // The disabled look: the silhouette in the highlight colour one pixel down
    // and right, then in the shadow colour at (x, y).
    BOOL DrawDisabled(DC& dc, int x, int y, int cx = 0, int cy = 0) const;

    // The picture's shape in one colour, alpha kept (premultiplied).
    static QImage Silhouette(const QImage& image, COLORREF colour);

private:
    std::vector<QImage> m_images; // in the order added
};

inline constexpr UINT DI_MASK = 0x0001;
inline constexpr UINT DI_IMAGE = 0x0002;
inline constexpr UINT DI_NORMAL = 0x0003;

// Draws the icon, as the window code's free function does; only DI_NORMAL drawing exists.
BOOL DrawIconEx(DC& dc, int x, int y, const Icon& icon, int cx, int cy, UINT flags = DI_NORMAL);

} // namespace ui
