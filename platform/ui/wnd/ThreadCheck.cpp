#include "platform/ui/wnd/ThreadCheck.h"

#include "platform/diag/DebugOutput.h"
#include "platform/ui/wnd/MessageQueue.h"

#include <cstdlib>
#include <mutex>
#include <string>

namespace ui {
namespace {

struct Handler {
    std::mutex lock;
    ThreadCheckHandler handler;
};

Handler& TheHandler()
{
    static Handler* handler = new Handler; // workers may report while the program ends
    return *handler;
}

void ReportByDefault(const char* call)
{
    const std::string text = std::string("window call off the UI thread refused: ") + call + "\n";
    OutputDebugStringA(text.c_str());
#ifndef NDEBUG
    std::abort();
#endif
}

} // namespace

ThreadCheckHandler SetThreadCheckHandler(ThreadCheckHandler handler)
{
    std::lock_guard guard(TheHandler().lock);
    std::swap(TheHandler().handler, handler);
    return handler;
}

bool CheckUiThread(std::source_location call)
{
    if (IsUiThread())
        return true;
    ThreadCheckHandler handler;
    {
        std::lock_guard guard(TheHandler().lock);
        handler = TheHandler().handler;
    }
    if (handler)
        handler(call.function_name());
    else
        ReportByDefault(call.function_name());
    return false;
}

} // namespace ui
