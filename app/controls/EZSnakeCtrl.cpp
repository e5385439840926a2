#include "app/controls/EZSnakeCtrl.h"

#include "platform/ui/cmd/MessageMap.h"
#include "platform/ui/gfx/DC.h"
#include "platform/ui/gfx/MemDC.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

namespace controls {

UI_BEGIN_MESSAGE_MAP(EZSnakeCtrl, ui::Wnd)
    UI_ON_WM_PAINT()
    UI_ON_WM_ERASEBKGND()
UI_END_MESSAGE_MAP()

EZSnakeCtrl::EZSnakeCtrl() = default;

void EZSnakeCtrl::SetGradientColors(COLORREF start, COLORREF end)
{
    m_start = start;
    m_end = end;
    m_left = start;
    m_right = end;
}

void EZSnakeCtrl::Reset()
{
    m_head = m_tail = 0;
    m_reversed = false;
}

int EZSnakeCtrl::StepIt()
{
    Invalidate(TRUE);
    return m_reversed ? StepBack() : StepForward();
}

int EZSnakeCtrl::StepForward()
{
    if (m_head < m_max) {
        m_head = std::min(m_max, m_head + m_step);
        AdvanceTail();
        return m_head;
    }
    if (!m_pause) {
        m_pause = true;
        return m_max;
    }
    if (m_tail < m_max) {
        AdvanceTail();
        return m_head;
    }
    m_pause = false;
    m_reversed = true;
    m_head = m_max - m_step;
    std::swap(m_left, m_right);
    return m_head;
}

int EZSnakeCtrl::StepBack()
{
    if (m_head > 0) {
        m_head = std::max(0, m_head - m_step);
        AdvanceTail();
        return m_head;
    }
    if (!m_pause) {
        m_pause = true;
        return 0;
    }
    if (m_tail > 0) {
        AdvanceTail();
        return m_head;
    }
    m_pause = false;
    m_reversed = false;
    m_tail = 0;
    m_head = m_step;
    m_left = m_start;
    m_right = m_end;
    return m_head;
}

void EZSnakeCtrl::AdvanceTail()
{
    if (!m_pause) {
        const int length = m_reversed ? m_max - m_head : m_head;
        if (length < m_size)
            return;
    }
    m_tail = m_reversed ? std::max(0, m_tail - m_step) : std::min(m_max, m_tail + m_step);
}

void EZSnakeCtrl::PaintGradient(ui::DC& dc, const RECT& body) const
{
    const int dr = GetRValue(m_right) - GetRValue(m_left);
    const int dg = GetGValue(m_right) - GetGValue(m_left);
    const int db = GetBValue(m_right) - GetBValue(m_left);
    const int bands = std::max({std::abs(dr), std::abs(dg), std::abs(db)});
    if (bands == 0) {
        // One colour: a solid block, so the snake never vanishes.
        dc.FillSolidRect(body, m_left);
        return;
    }
    const int width = body.right - body.left;
    for (int i = 0; i < bands; ++i) {
        const int left = body.left + i * width / bands;
        const int right = body.left + (i + 1) * width / bands;
        if (right > body.right)
            break;
        const COLORREF colour = RGB(GetRValue(m_left) + dr * i / bands, GetGValue(m_left) + dg * i / bands,
                                    GetBValue(m_left) + db * i / bands);
        dc.FillSolidRect(RECT{left, body.top, right, body.bottom}, colour);
    }
}

void EZSnakeCtrl::OnPaint(ui::DC& dc)
{
    RECT client;
    GetClientRect(&client);
    ui::MemDC buffer(dc, client, m_back);
    const int width = client.right - client.left;
    const auto pixel = [&](int value) {
        return m_max > 0 ? client.left + static_cast<int>(static_cast<long long>(value) * width / m_max) : client.left;
    };
    int from = pixel(m_tail);
    int to = pixel(m_head);
    if (from > to)
        std::swap(from, to);
    PaintGradient(buffer.Dc(), RECT{from, client.top, to, client.bottom});
}

} // namespace controls
