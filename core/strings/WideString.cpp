#include "core/strings/WideString.h"

#include "core/buffers/ByteBuffer.h"
#include "platform/text/Case.h"
#include "platform/text/Utf.h"

#include <cstring>
#include <new>

namespace {

constexpr WCHAR AsciiLower(WCHAR c) noexcept
{
    return c >= u'A' && c <= u'Z' ? static_cast<WCHAR>(c + (u'a' - u'A')) : c;
}

std::u16string_view BytesAsText(const ByteBuffer& bytes) noexcept
{
    return {reinterpret_cast<const WCHAR*>(bytes.GetData()), bytes.GetData() ? bytes.GetLength() / 2 : 0};
}

} // namespace

WideString::WideString(const WCHAR* text) { Set(ViewOf(text)); }
WideString::WideString(const WCHAR* text, DWORD count) { Assign(text, count); }
WideString::WideString(WCHAR ch) { Set({&ch, 1}); }
WideString::WideString(const ByteBuffer& bytes) { Set(BytesAsText(bytes)); }

WideString& WideString::operator=(const WCHAR* text)
{
    if (text != m_text.c_str())
        Set(ViewOf(text));
    return *this;
}

WideString& WideString::operator=(WCHAR ch)
{
    Set({&ch, 1});
    return *this;
}

WideString& WideString::operator=(const ByteBuffer& bytes)
{
    Set(BytesAsText(bytes));
    return *this;
}

void WideString::Assign(const WCHAR* text, DWORD count)
{
    Set(text ? std::u16string_view(text, count) : std::u16string_view());
}

void WideString::AssignMultiByte(const char* text)
{
    Set(text::ToUtf16(text ? std::string_view(text) : std::string_view()));
}

void WideString::Set(std::u16string_view text) noexcept
{
    try {
        m_text.assign(text);
    } catch (const std::bad_alloc&) {
        m_text = std::u16string();
    }
}

WideString& WideString::operator+=(const WCHAR* text)
{
    m_text += ViewOf(text);
    return *this;
}

WideString& WideString::operator+=(const WideString& other)
{
    m_text += other.m_text;
    return *this;
}

WideString& WideString::operator+=(WCHAR ch)
{
    m_text += ch;
    return *this;
}

WideString operator+(const WideString& a, const WideString& b) { return WideString(a.m_text + b.m_text); }
WideString operator+(const WideString& a, const WCHAR* b) { return WideString(a.m_text + std::u16string(WideString::ViewOf(b))); }
WideString operator+(const WCHAR* a, const WideString& b) { return WideString(std::u16string(WideString::ViewOf(a)) + b.m_text); }
WideString operator+(const WideString& a, WCHAR b) { return WideString(a.m_text + b); }
WideString operator+(WCHAR a, const WideString& b) { return WideString(a + b.m_text); }

bool WideString::EqualsNoCase(const WideString& other) const noexcept
{
    return text::CompareNoCase(m_text, other.m_text) == 0;
}

bool WideString::Contains(const WideString& other) const noexcept
{
    return m_text.find(other.m_text) != std::u16string::npos;
}

bool WideString::ContainsNoCase(const WideString& other) const
{
    return ToLower().Contains(other.ToLower());
}

WideString WideString::ToLower() const
{
    std::u16string lowered = m_text;
    for (WCHAR& c : lowered)
        c = AsciiLower(c);
    return WideString(std::move(lowered));
}

int WideString::Find(const WCHAR* text) const noexcept
{
    const auto at = m_text.find(ViewOf(text));
    if (at == std::u16string::npos)
        return 0;
    return at == 0 ? -1 : static_cast<int>(at);
}

int WideString::Replace(const WCHAR* what, const WCHAR* with)
{
    const std::u16string_view from = ViewOf(what);
    if (from.empty())
        return 0;
    const std::u16string_view to = ViewOf(with);
    std::u16string result;
    int count = 0;
    std::size_t start = 0;
    for (auto at = m_text.find(from); at != std::u16string::npos; at = m_text.find(from, start)) {
        result.append(m_text, start, at - start).append(to);
        start = at + from.size();
        ++count;
    }
    if (count > 0) {
        result.append(m_text, start);
        m_text = std::move(result);
    }
    return count;
}

WideString WideString::CollapseSeparators(WCHAR separator) const
{
    std::u16string result;
    std::size_t start = 0;
    while (start <= m_text.size()) {
        auto end = m_text.find(separator, start);
        if (end == std::u16string::npos)
            end = m_text.size();
        if (end > start) {
            if (!result.empty())
                result += separator;
            result.append(m_text, start, end - start);
        }
        start = end + 1;
    }
    return WideString(std::move(result));
}

WideString WideString::Trim(WCHAR ch) const
{
    return TrimAny(std::u16string(1, ch).c_str());
}

WideString WideString::TrimAny(const WCHAR* characters) const
{
    const std::u16string_view set = ViewOf(characters);
    const auto first = m_text.find_first_not_of(set);
    if (first == std::u16string::npos)
        return WideString();
    const auto last = m_text.find_last_not_of(set);
    return WideString(m_text.substr(first, last - first + 1));
}

bool WideString::ToMultiByte(char* buffer, DWORD size) const
{
    if (buffer == nullptr || size == 0 || size < GetLength() + 1)
        return false;
    std::memset(buffer, 0, size);
    if (!text::IsWellFormed(m_text))
        return false;
    const std::string narrow = text::ToUtf8(m_text);
    if (narrow.size() + 1 > size)
        return false;
    std::memcpy(buffer, narrow.data(), narrow.size());
    return true;
}
