#pragma once
// A named interval timer for developers' timing traces. A named timer traces
// its total time when it goes out of scope, so wrapping a block in one is
// enough to time it; an unnamed one traces only when asked.

#include "platform/types/WinTypes.h"

#include <string>

class DeltaTimer {
public:
    // A null name makes an unnamed timer.
    explicit DeltaTimer(const WCHAR* name = nullptr);
    ~DeltaTimer();
    DeltaTimer(const DeltaTimer&) = delete;
    DeltaTimer& operator=(const DeltaTimer&) = delete;

    // One line: "<name>[ (<label>)]: <total> ms[ (<lap> ms)]", milliseconds
    // rounded and right-aligned in five places; the name of an unnamed timer
    // reads "DeltaTimer". resetLap starts a new lap afterwards.
    void Trace(const WCHAR* label = nullptr, bool withLap = false, bool resetLap = false);
    void Restart();
    void MarkLap();
    float SecondsSinceStart() const;
    float SecondsSinceLap() const;

private:
    static LONGLONG Now();
    int MillisecondsSince(LONGLONG mark) const;

    std::u16string m_name;
    bool m_named;
    LONGLONG m_start = 0;
    LONGLONG m_lap = 0;
    float m_frequency;
};
