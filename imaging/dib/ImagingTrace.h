#pragma once
// The imaging core's one way to the debugger output. Every failure report of
// this library passes through ImagingTrace so that moving it onto the
// diagnostics layer changes a single function.

#include <functional>
#include <string_view>

void ImagingTrace(const char* format, ...) __attribute__((format(printf, 1, 2)));

// Replaces where traces go (an empty function restores the debugger output
// of the diagnostics layer); tests read the lines the library writes.
void SetImagingTraceSink(std::function<void(std::string_view)> sink);
