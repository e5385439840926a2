#include "core/diagnostics/DebugTrace.h"

#include "platform/diag/DebugOutput.h"

#include <string>

namespace {

template <class Char>
void TraceBounded(const Char* format, const text::FormatArg* args, std::size_t count)
{
    if (format == nullptr)
        return;
    std::basic_string<Char> line(kDebugTraceLimit + 1, Char(0));
    // A trace that does not fit comes back cut at the limit, which is what we write.
    text::FormatToArgs(line.data(), line.size(), format, args, count);
    line.resize(std::char_traits<Char>::length(line.c_str()));
    if constexpr (sizeof(Char) == 1)
        OutputDebugStringA(line.c_str());
    else
        OutputDebugStringW(line.c_str());
}

} // namespace

void DebugTraceArgs(const WCHAR* format, const text::FormatArg* args, std::size_t count)
{
    TraceBounded(format, args, count);
}

void DebugTraceArgs(const char* format, const text::FormatArg* args, std::size_t count)
{
    TraceBounded(format, args, count);
}
