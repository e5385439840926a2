#pragma once
// A list of same-sized images cut from strips, with an optional mask colour
// that becomes transparent, drawn by index (toolbar buttons, tree icons).

#include "platform/types/WinTypes.h"
#include "platform/ui/gfx/GdiConstants.h"

#include <QImage>

#include <vector>

namespace ui {

class DC;

inline constexpr UINT ILD_NORMAL = 0x0000;
inline constexpr UINT ILD_TRANSPARENT = 0x0001;

class ImageList {
public:
    ImageList() = default;
    ImageList(int cx, int cy) : m_cx(cx), m_cy(cy) {}

    // Cuts the strip into images of the list's width, left to right; pixels of
    // the mask colour become transparent. Returns the index of the first added
    // image, -1 when the strip is not as high as the images or narrower than one.
    int Add(const QImage& strip, COLORREF mask = CLR_NONE);
    int GetImageCount() const { return static_cast<int>(m_images.size()); }
    SIZE GetImageSize() const { return {m_cx, m_cy}; }
    // Premultiplied image; null for a bad index.
    QImage Image(int index) const;
    BOOL Draw(DC& dc, int index, POINT pt, UINT style) const;

private:
    int m_cx = 16;
    int m_cy = 16;
    std::vector<QImage> m_images;
};

} // namespace ui
