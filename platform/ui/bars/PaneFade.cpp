#include "platform/ui/bars/PaneFade.h"

#include <algorithm>

namespace ui {

namespace {
constexpr int FastPeriodMs = 30;
constexpr int SlowPeriodMs = 100;
} // namespace

void PaneFade::Restart()
{
    m_min = 64;
    m_start = 0;
    m_max = 255;
    m_outRate = 10;
    m_inRate = 25;
    m_current = 0;
}

PaneFade::Step PaneFade::Tick(bool visible, bool pointerInside, bool sameMonitorAsOwner)
{
    Step step;
    const int before = m_current;
    if (int(visible) != m_lastVisible) {
        m_lastVisible = visible;
        m_current = m_start;
        if (!visible) {
            step.apply = true;
            return step;
        }
    } else if (!visible) {
        return step;
    }

    int target = m_min;
    int rate = m_outRate;
    bool fadingOut = !pointerInside && m_current >= m_min;
    if (pointerInside) {
        target = m_max;
        rate = m_inRate;
        step.showFrame = true;
    }
    if (!sameMonitorAsOwner) {
        // On another monitor than its frame the pane stays fully visible.
        target = 255;
        fadingOut = false;
    }
    const int eased = (target * rate + (100 - rate) * m_current + 50) / 100 + (fadingOut ? -5 : 5);
    m_current = std::clamp(eased, 0, 255);

    if (!sameMonitorAsOwner) {
        step.periodMs = m_current < 255 ? FastPeriodMs : SlowPeriodMs;
    } else if (m_current > m_max) {
        m_current = m_max;
        step.periodMs = SlowPeriodMs;
    } else if (fadingOut && m_current < m_min) {
        step.clipFrame = true;
        m_current = m_min;
        step.periodMs = SlowPeriodMs;
    } else if (m_current != before) {
        step.periodMs = FastPeriodMs;
    }
    step.apply = m_current != before;
    return step;
}

} // namespace ui
