#pragma once
// The core library's own UTF-16 string: service names, the paths of
// SimpleFile and the texts of the request records. It is independent of
// CString so that the thread and service code needs nothing of the text layer
// but its conversions.
//
// Comparisons go by UTF-16 code units as unsigned numbers. The narrow text
// this class converts to and from is UTF-8, the system's multibyte encoding.

#include "platform/types/WinTypes.h"

#include <string>
#include <string_view>

class ByteBuffer;

class WideString {
public:
    WideString() = default;
    // A null text gives "".
    WideString(const WCHAR* text);
    WideString(const WCHAR* text, DWORD count);
    explicit WideString(WCHAR ch);
    // The buffer's bytes as length / 2 code units (an odd last byte is dropped).
    explicit WideString(const ByteBuffer& bytes);

    WideString& operator=(const WCHAR* text);
    WideString& operator=(WCHAR ch);
    WideString& operator=(const ByteBuffer& bytes);
    void Assign(const WCHAR* text, DWORD count);
    // UTF-8 text; malformed sequences become U+FFFD.
    void AssignMultiByte(const char* text);

    DWORD GetLength() const noexcept { return static_cast<DWORD>(m_text.size()); }
    DWORD GetByteLength() const noexcept { return GetLength() * 2; }
    const WCHAR* GetText() const noexcept { return m_text.c_str(); }
    // Unchecked, as the callers index it.
    const WCHAR* GetAt(DWORD index) const noexcept { return m_text.c_str() + index; }
    std::u16string_view View() const noexcept { return m_text; }

    WideString& operator+=(const WCHAR* text);
    WideString& operator+=(const WideString& other);
    WideString& operator+=(WCHAR ch);
    friend WideString operator+(const WideString& a, const WideString& b);
    friend WideString operator+(const WideString& a, const WCHAR* b);
    friend WideString operator+(const WCHAR* a, const WideString& b);
    friend WideString operator+(const WideString& a, WCHAR b);
    friend WideString operator+(WCHAR a, const WideString& b);

    friend bool operator==(const WideString& a, const WideString& b) noexcept { return a.m_text == b.m_text; }
    friend bool operator==(const WideString& a, const WCHAR* b) noexcept { return a.View() == ViewOf(b); }
    friend auto operator<=>(const WideString& a, const WideString& b) noexcept { return a.m_text <=> b.m_text; }
    friend auto operator<=>(const WideString& a, const WCHAR* b) noexcept { return a.View() <=> ViewOf(b); }

    bool Equals(const WideString& other) const noexcept { return m_text == other.m_text; }
    // Letter case as Unicode's simple case folding sees it.
    bool EqualsNoCase(const WideString& other) const noexcept;
    bool Contains(const WideString& other) const noexcept;
    // Both sides lowered by ToLower, so only A to Z fold.
    bool ContainsNoCase(const WideString& other) const;
    // Only A to Z become a to z.
    WideString ToLower() const;

    // Position of the first occurrence; because callers test the result for
    // "found" with a non-zero check, an occurrence at position 0 is -1 and a
    // missing one is 0.
    int Find(const WCHAR* text) const noexcept;
    // Replaces every occurrence, left to right, never rescanning inserted
    // text; returns how many. An empty `what` replaces nothing.
    int Replace(const WCHAR* what, const WCHAR* with);
    // The non-empty pieces between separators, joined by one separator.
    WideString CollapseSeparators(WCHAR separator) const;
    WideString Trim(WCHAR ch) const;
    WideString TrimAny(const WCHAR* characters) const;
    // UTF-8 into a zero-filled buffer of size bytes with its terminator. False
    // for no buffer, a buffer that cannot hold the whole text, or text that has
    // no UTF-8 form (an unpaired surrogate).
    bool ToMultiByte(char* buffer, DWORD size) const;

private:
    explicit WideString(std::u16string text) noexcept : m_text(std::move(text)) {}
    static std::u16string_view ViewOf(const WCHAR* s) noexcept { return s ? std::u16string_view(s) : std::u16string_view(); }
    // Allocation failures leave the string empty instead of throwing.
    void Set(std::u16string_view text) noexcept;

    std::u16string m_text;
};
