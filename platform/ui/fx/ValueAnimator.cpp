#include "platform/ui/fx/ValueAnimator.h"

#include <QElapsedTimer>
#include <QEventLoop>

namespace ui {

ValueAnimator::ValueAnimator()
{
    m_clock = [] {
        static QElapsedTimer since;
        if (!since.isValid())
            since.start();
        return since.elapsed();
    };
    QObject::connect(&m_timer, &QTimer::timeout, [this] { Tick(); });
}

ValueAnimator::~ValueAnimator() { Stop(); }

double ValueAnimator::ValueAt(double start, double end, int durationMs, qint64 elapsedMs)
{
    if (durationMs <= 0 || elapsedMs >= durationMs)
        return end;
    if (elapsedMs <= 0)
        return start;
    return start + (end - start) * static_cast<double>(elapsedMs) / durationMs;
}

void ValueAnimator::Start(double start, double end, int durationMs, int periodMs, Callback onValue)
{
    m_start = start;
    m_end = end;
    m_duration = durationMs;
    m_onValue = std::move(onValue);
    m_startedAt = m_clock();
    m_running = true;
    m_timer.start(std::max(1, periodMs));
}

void ValueAnimator::Stop()
{
    m_timer.stop();
    m_running = false;
}

void ValueAnimator::Tick()
{
    if (!m_running)
        return;
    const qint64 elapsed = m_clock() - m_startedAt;
    const bool last = m_duration <= 0 || elapsed >= m_duration;
    if (last)
        Stop(); // before the callback, which may start the next animation
    const Callback report = m_onValue;
    if (report)
        report(last ? m_end : ValueAt(m_start, m_end, m_duration, elapsed), last);
}

void ValueAnimator::WaitForEnd()
{
    if (!m_running)
        return;
    QEventLoop loop;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        if (!m_running)
            loop.quit();
    });
    poll.start(1);
    loop.exec();
}

} // namespace ui
