#include "platform/ui/gfx/MemDC.h"

#include "platform/ui/gfx/SystemColors.h"

namespace ui {

MemDC::MemDC(DC& target, const RECT& rc, std::optional<COLORREF> fill)
    : m_target(target), m_rect(rc), m_image(std::max<LONG>(m_rect.Width(), 1), std::max<LONG>(m_rect.Height(), 1),
                                            QImage::Format_RGB32)
{
    if (fill)
        m_image.fill(ToQColor(*fill));
    else if (target.Image() != nullptr) {
        const POINT d = target.LogicalToDevice({m_rect.left, m_rect.top});
        m_image = target.Image()->copy(d.x, d.y, m_image.width(), m_image.height()).convertToFormat(QImage::Format_RGB32);
    } else
        m_image.fill(ToQColor(GetSysColor(COLOR_3DFACE)));
    m_dc = std::make_unique<DC>(m_image);
    m_dc->SelectObject(target.CurrentFont());
    m_dc->SetViewportOrg(-m_rect.left, -m_rect.top);
}

MemDC::~MemDC()
{
    m_dc.reset(); // ends painting on the image before it is copied
    m_target.BitBlt(m_rect.left, m_rect.top, m_rect.Width(), m_rect.Height(), m_image, 0, 0, SRCCOPY);
}

} // namespace ui
