#pragma once
// Flicker-free painting: drawing goes to an off-screen buffer that covers a
// rectangle of the target, in the target's own logical coordinates, and the
// buffer is copied to the target in one step when the object goes, unless
// the painting was discarded (a paint that turned out to be unnecessary or
// failed half-way leaves the target as it was).

#include "platform/types/WinTypes.h"
#include "platform/ui/gfx/DC.h"

#include <QImage>

#include <memory>

class CBufferMemDC {
public:
    // rc is in the target's logical units; the buffer starts filled with fill.
    CBufferMemDC(ui::DC& target, const RECT& rc, COLORREF fill);
    ~CBufferMemDC();
    CBufferMemDC(const CBufferMemDC&) = delete;
    CBufferMemDC& operator=(const CBufferMemDC&) = delete;

    ui::DC& Dc() { return *m_dc; }
    ui::DC* operator->() { return m_dc.get(); }
    void Discard(bool discard = true) { m_discard = discard ? 1 : 0; }

private:
    ui::DC& m_target;
    RECT m_rect;
    QImage m_buffer;
    std::unique_ptr<ui::DC> m_dc;
    LONG m_discard = 0;
};
