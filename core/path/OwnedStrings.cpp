#include "core/path/OwnedStrings.h"

#include "platform/text/Utf.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <string>

namespace {

template <class Char>
Char* CopyOf(std::basic_string_view<Char> s)
{
    Char* copy = new Char[s.size() + 1];
    std::copy(s.begin(), s.end(), copy);
    copy[s.size()] = Char();
    return copy;
}

template <class Char>
int Deliver(const std::basic_string<Char>& converted, Char** out, int size)
{
    if (out == nullptr || converted.size() >= std::size_t(INT_MAX))
        return 0;
    const int needed = static_cast<int>(converted.size()) + 1;
    if (size == -1) {
        *out = CopyOf<Char>(converted);
        return needed;
    }
    if (*out == nullptr || size < needed)
        return 0;
    std::copy(converted.c_str(), converted.c_str() + needed, *out);
    return needed;
}

} // namespace

WCHAR* DuplicateString(const WCHAR* s)
{
    return CopyOf<WCHAR>(s ? s : u"");
}

char* DuplicateStringA(const char* s)
{
    return CopyOf<char>(s ? s : "");
}

int WideToUtf8(const WCHAR* s, char** out, int size)
{
    if (s == nullptr) {
        if (out != nullptr && size == -1)
            *out = nullptr;
        return 0;
    }
    return Deliver(text::ToUtf8(s), out, size);
}

int Utf8ToWide(const char* s, WCHAR** out, int size)
{
    if (s == nullptr) {
        if (out != nullptr && size == -1)
            *out = nullptr;
        return 0;
    }
    return Deliver(text::ToUtf16(s), out, size);
}
