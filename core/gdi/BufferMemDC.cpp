#include "core/gdi/BufferMemDC.h"

#include "platform/ui/gfx/Geometry.h"

#include <algorithm>

CBufferMemDC::CBufferMemDC(ui::DC& target, const RECT& rc, COLORREF fill) : m_target(target), m_rect(rc)
{
    const POINT topLeft = target.LogicalToDevice({rc.left, rc.top});
    const POINT bottomRight = target.LogicalToDevice({rc.right, rc.bottom});
    // An empty rectangle still gets a buffer, so drawing on it is harmless.
    m_buffer = QImage(std::max<LONG>(bottomRight.x - topLeft.x, 1), std::max<LONG>(bottomRight.y - topLeft.y, 1),
                      QImage::Format_RGB32);
    m_buffer.fill(ui::ToQColor(fill));
    m_dc = std::make_unique<ui::DC>(m_buffer);
    m_dc->SelectObject(target.CurrentFont());
    m_dc->SetWindowOrg(rc.left, rc.top);
}

CBufferMemDC::~CBufferMemDC()
{
    m_dc.reset(); // painting on the buffer must end before it is read
    if (m_discard == 0)
        m_target.BitBlt(m_rect.left, m_rect.top, m_rect.right - m_rect.left, m_rect.bottom - m_rect.top, m_buffer,
                        0, 0, ui::SRCCOPY);
}
