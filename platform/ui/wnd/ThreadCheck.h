#pragma once
// Windows and their widgets belong to the UI thread, and Qt is corrupted, not
// slowed, by a widget call from another thread. The layer's window calls
// therefore look at the thread first: a call made elsewhere is reported and
// refused before it touches Qt, and returns its failure value. Debug builds
// stop at the report; release builds trace it; tests fail the running test.

#include <functional>
#include <source_location>

namespace ui {

// Receives the signature of the refused call, on the thread that made it.
using ThreadCheckHandler = std::function<void(const char* call)>;

// Installs a handler for the whole process and returns the one it replaces;
// an empty function restores the default.
ThreadCheckHandler SetThreadCheckHandler(ThreadCheckHandler handler);

// True on the UI thread; otherwise reports the calling function and returns false.
bool CheckUiThread(std::source_location call = std::source_location::current());

} // namespace ui
