#pragma once
// CString holds the program's wide text (UTF-16), CStringA bytes that are UTF-8
// by convention. Both are one template whose members are compiled once, in
// CString.cpp, for the two character types, so including this header stays cheap.
//
// Positions and lengths are in code units. Bad positions are clamped the way
// the calling code expects (Mid, Left, Right, Insert, Delete, Find) except in
// GetAt/SetAt/operator[], which throw std::out_of_range rather than read or
// write outside the text.

#include "platform/text/Format.h"
#include "platform/types/WinTypes.h"

#include <functional>
#include <string>
#include <string_view>
#include <type_traits>

template <class Char>
class CStringT {
public:
    // The character type of the other encoding, converted from and to on construction.
    using OtherChar = std::conditional_t<std::is_same_v<Char, char>, WCHAR, char>;
    using View = std::basic_string_view<Char>;

    CStringT() = default;
    CStringT(const Char* s);
    CStringT(const Char* s, int length);
    explicit CStringT(Char ch, int repeat = 1);
    CStringT(View s);
    CStringT(const std::basic_string<Char>& s);
    CStringT(std::basic_string<Char>&& s) noexcept;
    CStringT(const OtherChar* s);
    CStringT(std::basic_string_view<OtherChar> s);
    CStringT(const std::basic_string<OtherChar>& s);
    CStringT(const CStringT<OtherChar>& s);

    int GetLength() const noexcept { return static_cast<int>(m_str.size()); }
    bool IsEmpty() const noexcept { return m_str.empty(); }
    void Empty() noexcept { m_str.clear(); }
    const Char* GetString() const noexcept { return m_str.c_str(); }
    operator const Char*() const noexcept { return m_str.c_str(); }
    // The whole text, embedded NULs included, for interfaces that take views
    // (the window layer's std::u16string_view); valid until the string changes.
    View AsView() const noexcept { return m_str; }

    // GetAt(GetLength()) is the terminating NUL.
    Char GetAt(int index) const;
    Char operator[](int index) const { return GetAt(index); }
    void SetAt(int index, Char ch);

    CStringT& operator+=(const CStringT& s);
    CStringT& operator+=(const Char* s);
    CStringT& operator+=(Char ch);

    friend CStringT operator+(const CStringT& a, const CStringT& b) { return Concat(a.m_str, b.m_str); }
    friend CStringT operator+(const CStringT& a, const Char* b) { return Concat(a.m_str, ViewOf(b)); }
    friend CStringT operator+(const Char* a, const CStringT& b) { return Concat(ViewOf(a), b.m_str); }
    friend CStringT operator+(const CStringT& a, Char b) { return Concat(a.m_str, View(&b, 1)); }
    friend CStringT operator+(Char a, const CStringT& b) { return Concat(View(&a, 1), b.m_str); }

    bool operator==(const CStringT& s) const noexcept { return m_str == s.m_str; }
    bool operator==(const Char* s) const noexcept { return View(m_str) == ViewOf(s); }
    friend bool operator<(const CStringT& a, const CStringT& b) noexcept { return a.m_str < b.m_str; }

    // -1, 0 or 1. Compare is ordinal by code unit; CompareNoCase folds case as
    // Unicode does; Collate and CollateNoCase follow the user's locale.
    int Compare(const Char* s) const noexcept;
    int CompareNoCase(const Char* s) const noexcept;
    int Collate(const Char* s) const;
    int CollateNoCase(const Char* s) const;

    // Index of the first match at or after start, or -1.
    int Find(Char ch, int start = 0) const noexcept;
    int Find(const Char* sub, int start = 0) const noexcept;
    int ReverseFind(Char ch) const noexcept;
    int FindOneOf(const Char* set) const noexcept;

    CStringT Mid(int first) const;
    CStringT Mid(int first, int count) const;
    CStringT Left(int count) const;
    CStringT Right(int count) const;
    CStringT SpanIncluding(const Char* set) const;
    CStringT SpanExcluding(const Char* set) const;

    CStringT& MakeUpper();
    CStringT& MakeLower();
    // Keeps each character's units in order (surrogate pairs, UTF-8 sequences).
    CStringT& MakeReverse();

    // White space is Unicode's in CString and ASCII's in CStringA.
    CStringT& Trim();
    CStringT& Trim(Char ch);
    CStringT& Trim(const Char* set);
    CStringT& TrimLeft();
    CStringT& TrimLeft(Char ch);
    CStringT& TrimLeft(const Char* set);
    CStringT& TrimRight();
    CStringT& TrimRight(Char ch);
    CStringT& TrimRight(const Char* set);

    // Each returns the number of replacements or removals.
    int Replace(Char from, Char to);
    int Replace(const Char* from, const Char* to);
    int Remove(Char ch);
    // Each returns the new length.
    int Insert(int index, Char ch);
    int Insert(int index, const Char* s);
    int Delete(int index, int count = 1);

    // Next token at or after start, skipping leading delimiters; start moves
    // past the token's delimiter, and becomes -1 with an empty result at the end.
    CStringT Tokenize(const Char* delimiters, int& start) const;

    // The buffer holds at least minLength units plus a NUL; ReleaseBuffer(-1)
    // takes the text up to the first NUL.
    Char* GetBuffer(int minLength = 0);
    Char* GetBufferSetLength(int length);
    void ReleaseBuffer(int newLength = -1);

    template <class... Args>
    void Format(const Char* fmt, const Args&... args)
    {
        const text::FormatArg packed[] = {text::FormatArg(args)..., text::FormatArg()};
        m_str = text::FormatArgs(fmt, packed, sizeof...(Args));
    }

    template <class... Args>
    void AppendFormat(const Char* fmt, const Args&... args)
    {
        const text::FormatArg packed[] = {text::FormatArg(args)..., text::FormatArg()};
        m_str += text::FormatArgs(fmt, packed, sizeof...(Args));
    }

private:
    static View ViewOf(const Char* s) noexcept { return s ? View(s) : View(); }
    static CStringT Concat(View a, View b);
    template <class Pred>
    CStringT& TrimLeftWhere(Pred drop);
    template <class Pred>
    CStringT& TrimRightWhere(Pred drop);

    std::basic_string<Char> m_str;
};

extern template class CStringT<WCHAR>;
extern template class CStringT<char>;

using CString = CStringT<WCHAR>;
using CStringA = CStringT<char>;

template <class Char>
struct std::hash<CStringT<Char>> {
    std::size_t operator()(const CStringT<Char>& s) const noexcept
    {
        return std::hash<std::basic_string_view<Char>>()(s.AsView());
    }
};
