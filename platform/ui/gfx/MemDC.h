#pragma once
// Off-screen painting: an image covering a rectangle of the target, drawn on
// with the target's logical coordinates and copied to the target in one
// operation when the MemDC goes, so owner-drawn windows never flicker.

#include "platform/types/WinTypes.h"
#include "platform/ui/gfx/DC.h"
#include "platform/ui/gfx/Geometry.h"

#include <memory>
#include <optional>

namespace ui {

class MemDC {
public:
    // The buffer starts as `fill`, or as the target's pixels when the target is
    // an image, or in the face colour otherwise (a widget cannot be read back).
    MemDC(DC& target, const RECT& rc, std::optional<COLORREF> fill = std::nullopt);
    ~MemDC();
    MemDC(const MemDC&) = delete;
    MemDC& operator=(const MemDC&) = delete;

    DC& Dc() { return *m_dc; }
    DC* operator->() { return m_dc.get(); }
    const Rect& Area() const { return m_rect; }

private:
    DC& m_target;
    Rect m_rect;
    QImage m_image;
    std::unique_ptr<DC> m_dc;
};

} // namespace ui
