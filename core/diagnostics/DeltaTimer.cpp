#include "core/diagnostics/DeltaTimer.h"

#include "platform/diag/DebugOutput.h"
#include "platform/diag/PerformanceCounter.h"
#include "platform/text/Format.h"

namespace {

constexpr std::size_t kLineLimit = 512;

float CounterFrequency()
{
    LARGE_INTEGER frequency{};
    QueryPerformanceFrequency(&frequency);
    return static_cast<float>(frequency.QuadPart);
}

} // namespace

DeltaTimer::DeltaTimer(const WCHAR* name) : m_name(name ? name : u""), m_named(name != nullptr), m_frequency(CounterFrequency())
{
    Restart();
}

DeltaTimer::~DeltaTimer()
{
    if (m_named)
        Trace();
}

LONGLONG DeltaTimer::Now()
{
    LARGE_INTEGER count{};
    QueryPerformanceCounter(&count);
    return count.QuadPart;
}

int DeltaTimer::MillisecondsSince(LONGLONG mark) const
{
    return static_cast<int>(static_cast<float>(Now() - mark) / m_frequency * 1000.0f + 0.5f);
}

void DeltaTimer::Trace(const WCHAR* label, bool withLap, bool resetLap)
{
    const std::u16string name = m_named ? m_name : u"DeltaTimer";
    const int total = MillisecondsSince(m_start);
    WCHAR line[kLineLimit];
    if (label && withLap)
        text::FormatTo(line, kLineLimit, u"%s (%s): %5d ms (%5d ms)\n", name, label, total, MillisecondsSince(m_lap));
    else if (withLap)
        text::FormatTo(line, kLineLimit, u"%s: %5d ms (%5d ms)\n", name, total, MillisecondsSince(m_lap));
    else if (label)
        text::FormatTo(line, kLineLimit, u"%s (%s): %5d ms\n", name, label, total);
    else
        text::FormatTo(line, kLineLimit, u"%s: %5d ms\n", name, total);
    OutputDebugStringW(line);
    if (resetLap)
        MarkLap();
}

void DeltaTimer::Restart()
{
    m_start = Now();
    m_lap = Now();
}

void DeltaTimer::MarkLap()
{
    m_lap = Now();
}

float DeltaTimer::SecondsSinceStart() const
{
    return static_cast<float>(Now() - m_start) / m_frequency;
}

float DeltaTimer::SecondsSinceLap() const
{
    return static_cast<float>(Now() - m_lap) / m_frequency;
}
