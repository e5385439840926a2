#include "platform/text/CString.h"

#include "platform/text/Case.h"
#include "platform/text/Utf.h"

#include <QChar>

#include <algorithm>
#include <stdexcept>

namespace {

std::u16string Converted(std::string_view s) { return text::ToUtf16(s); }
std::string Converted(std::u16string_view s) { return text::ToUtf8(s); }

bool IsWhiteSpace(WCHAR u) { return QChar::isSpace(char32_t{u}); }
bool IsWhiteSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

// In reversed text a character's later units come before its first one.
bool IsLaterUnit(WCHAR u) { return text::IsLowSurrogate(u); }
bool IsLaterUnit(char c) { return text::IsContinuationByte(c); }
bool IsFirstOfSeveral(WCHAR u) { return text::IsHighSurrogate(u); }
bool IsFirstOfSeveral(char c) { return static_cast<unsigned char>(c) >= 0xC0; }

template <class Char>
void ReverseByCharacter(std::basic_string<Char>& s)
{
    std::reverse(s.begin(), s.end());
    for (std::size_t i = 0; i < s.size(); ++i) {
        std::size_t j = i;
        while (j < s.size() && IsLaterUnit(s[j]))
            ++j;
        if (j > i && j < s.size() && IsFirstOfSeveral(s[j]))
            std::reverse(s.begin() + static_cast<std::ptrdiff_t>(i), s.begin() + static_cast<std::ptrdiff_t>(j) + 1);
        i = j;
    }
}

int Sign(int r) { return (r > 0) - (r < 0); }

int ToIndex(std::size_t pos) { return pos == std::string::npos ? -1 : static_cast<int>(pos); }

std::size_t Clamped(int value, std::size_t max)
{
    return value < 0 ? 0 : std::min(static_cast<std::size_t>(value), max);
}

} // namespace

template <class Char>
CStringT<Char>::CStringT(const Char* s) : m_str(ViewOf(s))
{
}

template <class Char>
CStringT<Char>::CStringT(const Char* s, int length)
{
    if (s != nullptr && length > 0)
        m_str.assign(s, static_cast<std::size_t>(length));
}

template <class Char>
CStringT<Char>::CStringT(Char ch, int repeat) : m_str(Clamped(repeat, std::string::npos), ch)
{
}

template <class Char>
CStringT<Char>::CStringT(View s) : m_str(s)
{
}

template <class Char>
CStringT<Char>::CStringT(const std::basic_string<Char>& s) : m_str(s)
{
}

template <class Char>
CStringT<Char>::CStringT(std::basic_string<Char>&& s) noexcept : m_str(std::move(s))
{
}

template <class Char>
CStringT<Char>::CStringT(const OtherChar* s)
{
    if (s != nullptr)
        m_str = Converted(std::basic_string_view<OtherChar>(s));
}

template <class Char>
CStringT<Char>::CStringT(std::basic_string_view<OtherChar> s) : m_str(Converted(s))
{
}

template <class Char>
CStringT<Char>::CStringT(const std::basic_string<OtherChar>& s) : m_str(Converted(std::basic_string_view<OtherChar>(s)))
{
}

template <class Char>
CStringT<Char>::CStringT(const CStringT<OtherChar>& s)
    : m_str(Converted(s.AsView()))
{
}

template <class Char>
Char CStringT<Char>::GetAt(int index) const
{
    if (index < 0 || index > GetLength())
        throw std::out_of_range("text position outside the string");
    return m_str.c_str()[index];
}

template <class Char>
void CStringT<Char>::SetAt(int index, Char ch)
{
    if (index < 0 || index >= GetLength())
        throw std::out_of_range("text position outside the string");
    m_str[static_cast<std::size_t>(index)] = ch;
}

template <class Char>
CStringT<Char>& CStringT<Char>::operator+=(const CStringT& s)
{
    m_str += s.m_str;
    return *this;
}

template <class Char>
CStringT<Char>& CStringT<Char>::operator+=(const Char* s)
{
    m_str += ViewOf(s);
    return *this;
}

template <class Char>
CStringT<Char>& CStringT<Char>::operator+=(Char ch)
{
    m_str += ch;
    return *this;
}

template <class Char>
CStringT<Char> CStringT<Char>::Concat(View a, View b)
{
    std::basic_string<Char> s;
    s.reserve(a.size() + b.size());
    s.append(a).append(b);
    return CStringT(std::move(s));
}

template <class Char>
int CStringT<Char>::Compare(const Char* s) const noexcept
{
    return Sign(View(m_str).compare(ViewOf(s)));
}

template <class Char>
int CStringT<Char>::CompareNoCase(const Char* s) const noexcept
{
    return text::CompareNoCase(View(m_str), ViewOf(s));
}

template <class Char>
int CStringT<Char>::Collate(const Char* s) const
{
    return text::Collate(View(m_str), ViewOf(s));
}

template <class Char>
int CStringT<Char>::CollateNoCase(const Char* s) const
{
    return text::CollateNoCase(View(m_str), ViewOf(s));
}

template <class Char>
int CStringT<Char>::Find(Char ch, int start) const noexcept
{
    if (start < 0 || start >= GetLength())
        return -1;
    return ToIndex(m_str.find(ch, static_cast<std::size_t>(start)));
}

template <class Char>
int CStringT<Char>::Find(const Char* sub, int start) const noexcept
{
    if (sub == nullptr || start < 0 || start > GetLength())
        return -1;
    return ToIndex(m_str.find(View(sub), static_cast<std::size_t>(start)));
}

template <class Char>
int CStringT<Char>::ReverseFind(Char ch) const noexcept
{
    return ToIndex(m_str.rfind(ch));
}

template <class Char>
int CStringT<Char>::FindOneOf(const Char* set) const noexcept
{
    const View chars = ViewOf(set);
    return chars.empty() ? -1 : ToIndex(m_str.find_first_of(chars));
}

template <class Char>
CStringT<Char> CStringT<Char>::Mid(int first) const
{
    return Mid(first, GetLength());
}

template <class Char>
CStringT<Char> CStringT<Char>::Mid(int first, int count) const
{
    const std::size_t from = Clamped(first, m_str.size());
    return CStringT(View(m_str).substr(from, Clamped(count, m_str.size() - from)));
}

template <class Char>
CStringT<Char> CStringT<Char>::Left(int count) const
{
    return CStringT(View(m_str).substr(0, Clamped(count, m_str.size())));
}

template <class Char>
CStringT<Char> CStringT<Char>::Right(int count) const
{
    return CStringT(View(m_str).substr(m_str.size() - Clamped(count, m_str.size())));
}

template <class Char>
CStringT<Char> CStringT<Char>::SpanIncluding(const Char* set) const
{
    const View chars = ViewOf(set);
    return chars.empty() ? CStringT() : CStringT(View(m_str).substr(0, m_str.find_first_not_of(chars)));
}

template <class Char>
CStringT<Char> CStringT<Char>::SpanExcluding(const Char* set) const
{
    return CStringT(View(m_str).substr(0, m_str.find_first_of(ViewOf(set))));
}

template <class Char>
CStringT<Char>& CStringT<Char>::MakeUpper()
{
    m_str = text::ToUpper(View(m_str));
    return *this;
}

template <class Char>
CStringT<Char>& CStringT<Char>::MakeLower()
{
    m_str = text::ToLower(View(m_str));
    return *this;
}

template <class Char>
CStringT<Char>& CStringT<Char>::MakeReverse()
{
    ReverseByCharacter(m_str);
    return *this;
}

template <class Char>
template <class Pred>
CStringT<Char>& CStringT<Char>::TrimLeftWhere(Pred drop)
{
    m_str.erase(m_str.begin(), std::find_if_not(m_str.begin(), m_str.end(), drop));
    return *this;
}

template <class Char>
template <class Pred>
CStringT<Char>& CStringT<Char>::TrimRightWhere(Pred drop)
{
    m_str.erase(std::find_if_not(m_str.rbegin(), m_str.rend(), drop).base(), m_str.end());
    return *this;
}

template <class Char>
CStringT<Char>& CStringT<Char>::TrimLeft()
{
    return TrimLeftWhere([](Char c) { return IsWhiteSpace(c); });
}

template <class Char>
CStringT<Char>& CStringT<Char>::TrimLeft(Char ch)
{
    return TrimLeftWhere([ch](Char c) { return c == ch; });
}

template <class Char>
CStringT<Char>& CStringT<Char>::TrimLeft(const Char* set)
{
    return TrimLeftWhere([chars = ViewOf(set)](Char c) { return chars.find(c) != View::npos; });
}

template <class Char>
CStringT<Char>& CStringT<Char>::TrimRight()
{
    return TrimRightWhere([](Char c) { return IsWhiteSpace(c); });
}

template <class Char>
CStringT<Char>& CStringT<Char>::TrimRight(Char ch)
{
    return TrimRightWhere([ch](Char c) { return c == ch; });
}

template <class Char>
CStringT<Char>& CStringT<Char>::TrimRight(const Char* set)
{
    return TrimRightWhere([chars = ViewOf(set)](Char c) { return chars.find(c) != View::npos; });
}

template <class Char>
CStringT<Char>& CStringT<Char>::Trim()
{
    return TrimRight().TrimLeft();
}

template <class Char>
CStringT<Char>& CStringT<Char>::Trim(Char ch)
{
    return TrimRight(ch).TrimLeft(ch);
}

template <class Char>
CStringT<Char>& CStringT<Char>::Trim(const Char* set)
{
    return TrimRight(set).TrimLeft(set);
}

template <class Char>
int CStringT<Char>::Replace(Char from, Char to)
{
    int count = 0;
    for (Char& c : m_str) {
        if (c == from) {
            c = to;
            ++count;
        }
    }
    return count;
}

template <class Char>
int CStringT<Char>::Replace(const Char* from, const Char* to)
{
    const View old = ViewOf(from);
    if (old.empty())
        return 0;
    const View replacement = ViewOf(to);
    std::basic_string<Char> result;
    int count = 0;
    std::size_t done = 0;
    for (std::size_t at = m_str.find(old); at != std::string::npos; at = m_str.find(old, done)) {
        result.append(m_str, done, at - done).append(replacement);
        done = at + old.size();
        ++count;
    }
    if (count > 0) {
        result.append(m_str, done);
        m_str = std::move(result);
    }
    return count;
}

template <class Char>
int CStringT<Char>::Remove(Char ch)
{
    const auto end = std::remove(m_str.begin(), m_str.end(), ch);
    const auto removed = static_cast<int>(m_str.end() - end);
    m_str.erase(end, m_str.end());
    return removed;
}

template <class Char>
int CStringT<Char>::Insert(int index, Char ch)
{
    m_str.insert(Clamped(index, m_str.size()), 1, ch);
    return GetLength();
}

template <class Char>
int CStringT<Char>::Insert(int index, const Char* s)
{
    m_str.insert(Clamped(index, m_str.size()), ViewOf(s));
    return GetLength();
}

template <class Char>
int CStringT<Char>::Delete(int index, int count)
{
    m_str.erase(Clamped(index, m_str.size()), Clamped(count, m_str.size()));
    return GetLength();
}

template <class Char>
CStringT<Char> CStringT<Char>::Tokenize(const Char* delimiters, int& start) const
{
    if (start >= 0 && start < GetLength()) {
        const View delims = ViewOf(delimiters);
        const std::size_t from = m_str.find_first_not_of(delims, static_cast<std::size_t>(start));
        if (from != std::string::npos) {
            const std::size_t to = std::min(m_str.find_first_of(delims, from), m_str.size());
            start = static_cast<int>(std::min(to + 1, m_str.size()));
            return CStringT(View(m_str).substr(from, to - from));
        }
    }
    start = -1;
    return CStringT();
}

template <class Char>
Char* CStringT<Char>::GetBuffer(int minLength)
{
    if (minLength > GetLength())
        m_str.resize(static_cast<std::size_t>(minLength));
    return m_str.data();
}

template <class Char>
Char* CStringT<Char>::GetBufferSetLength(int length)
{
    m_str.resize(Clamped(length, std::string::npos));
    return m_str.data();
}

template <class Char>
void CStringT<Char>::ReleaseBuffer(int newLength)
{
    m_str.resize(newLength < 0 ? std::min(m_str.find(Char()), m_str.size()) : Clamped(newLength, m_str.size()));
}

template class CStringT<WCHAR>;
template class CStringT<char>;

namespace text {

FormatArg::FormatArg(const CStringT<WCHAR>& s) noexcept
    : FormatArg(s.AsView())
{
}

FormatArg::FormatArg(const CStringT<char>& s) noexcept
    : FormatArg(s.AsView())
{
}

} // namespace text
