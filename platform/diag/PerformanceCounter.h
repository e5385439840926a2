#pragma once
// Monotonic clocks for intervals and time-outs. They never jump with the wall
// clock, so an interval measured across a clock change stays right.

#include "platform/types/WinTypes.h"

// The counter runs at 10 MHz, so that differences of several minutes still fit
// in 32 bits where callers keep them there. Both fail (FALSE) only for a null
// pointer.
BOOL QueryPerformanceCounter(LARGE_INTEGER* count);
BOOL QueryPerformanceFrequency(LARGE_INTEGER* frequency);

// Milliseconds since the system started (time asleep not counted). The 32-bit
// count wraps after 49.7 days; subtract two readings as DWORD to get the
// interval across a wrap.
DWORD GetTickCount();
ULONGLONG GetTickCount64();
