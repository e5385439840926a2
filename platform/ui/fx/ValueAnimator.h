#pragma once
// A value that moves linearly from a start to an end over a duration, reported
// on each timer tick; the last report carries the end value exactly, once,
// however the ticks fall. The clock is injectable so tests step time themselves.

#include <QObject>
#include <QTimer>

#include <functional>

namespace ui {

class ValueAnimator {
public:
    using Clock = std::function<qint64()>; // milliseconds, any origin
    using Callback = std::function<void(double value, bool last)>;

    ValueAnimator();
    ~ValueAnimator();
    ValueAnimator(const ValueAnimator&) = delete;
    ValueAnimator& operator=(const ValueAnimator&) = delete;

    void SetClock(Clock clock) { m_clock = std::move(clock); }
    // Replaces a running animation. A duration of 0 reports the end value at the first tick.
    void Start(double start, double end, int durationMs, int periodMs, Callback onValue);
    void Stop();
    bool IsRunning() const { return m_running; }
    // One step: reports the value for the clock's time now (the timer calls this).
    void Tick();
    // Runs the event loop until the animation ends; returns at once when none runs.
    void WaitForEnd();

    // The value `elapsedMs` into an animation, clamped to the end.
    static double ValueAt(double start, double end, int durationMs, qint64 elapsedMs);

private:
    Clock m_clock;
    QTimer m_timer;
    Callback m_onValue;
    double m_start = 0;
    double m_end = 0;
    int m_duration = 0;
    qint64 m_startedAt = 0;
    bool m_running = false;
};

} // namespace ui
