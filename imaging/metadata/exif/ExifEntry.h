#pragma once
// One TIFF-style directory entry. Its 24-byte layout is the element of the EXIF
// and media entry lists exchanged with plug-ins, so a table entry can be linked
// into a list as it stands. Entries and their value blocks live in malloc'd
// memory because plug-ins free lists they receive with free().

#include "imaging/metadata/exif/TiffTypes.h"
#include "platform/types/WinTypes.h"

#include <cstdlib>
#include <new>
#include <string>
#include <string_view>
#include <vector>

namespace metadata {

class ExifMetadataItem {
public:
    ExifMetadataItem() = default;
    ExifMetadataItem(WORD tag, WORD type) : tag(tag), type(type) {}
    ~ExifMetadataItem() { FreeBlock(); }
    // Copies are deep and never carry the link.
    ExifMetadataItem(const ExifMetadataItem& other) { CopyValue(other); }
    ExifMetadataItem& operator=(const ExifMetadataItem& other);

    static void* operator new(std::size_t n);
    static void operator delete(void* p) noexcept;

    // length -1: the bytes are a zero-terminated text.
    static ExifMetadataItem* ConstructFromData(WORD tag, WORD type, const void* bytes, std::ptrdiff_t length);
    // An entry of a type outside 1..12 comes back empty (tag 0, type 0).
    static ExifMetadataItem* ConstructCopy(const ExifMetadataItem& source);

    // Bytes of the value; 64 bits so that a hostile count cannot wrap.
    std::uint64_t ValueSize() const { return std::uint64_t(TiffTypeSize(type)) * count; }
    bool IsInline() const { return ValueSize() <= 4; }
    const void* GetValuePointer() const { return IsInline() ? static_cast<const void*>(m_value.bytes) : m_value.block; }
    void* GetValuePointer() { return IsInline() ? static_cast<void*>(m_value.bytes) : m_value.block; }
    const BYTE* Bytes() const { return static_cast<const BYTE*>(GetValuePointer()); }

    void ClearValue();
    void CopyValue(const ExifMetadataItem& source);

    const char* GetText() const;
    bool GetInt(int& out) const;
    bool GetDouble(double& out) const;
    bool GetDateTime(SYSTEMTIME& out) const;
    // Value number `index` read as 32-bit numbers; false past the count.
    bool GetRationalAt(DWORD index, DWORD& numerator, DWORD& denominator) const;
    DWORD GetUnsignedAt(DWORD index) const;

    void SetByte(BYTE v);
    void SetAscii(std::u16string_view text);
    void SetShort(WORD v);
    void SetLong(DWORD v);
    void SetRational(DWORD numerator, DWORD denominator);
    void SetGpsCoordinate(DWORD deg, DWORD degDen, DWORD min, DWORD minDen, DWORD sec, DWORD secDen, char ref);
    void SetSByte(signed char v);
    void SetUndefined(const void* bytes, DWORD n);
    void SetSShort(SHORT v);
    void SetSLong(LONG v);
    void SetSRational(LONG numerator, LONG denominator);
    void SetFloat(float v);
    void SetDouble(double v);
    void SetBytes(const BYTE* bytes, DWORD n);
    // Stores count values of the current type from raw bytes.
    void SetRaw(WORD newType, const void* bytes, DWORD newCount);

    // Text forms of the XMP mapping; numbers never follow the locale.
    bool FormatValueAt(char* buffer, std::size_t size, DWORD index) const;
    bool SetFromXmpText(std::string_view text);
    bool SetFromXmpTexts(const std::vector<std::string>& texts);
    bool ParseValue(void* out, std::string_view text) const;

    static bool IsInteger(std::string_view text, bool allowSign);
    static bool IsDecimal(std::string_view text);
    static bool IsAllZeros(std::string_view text);

    WORD Key() const { return tag; }

    // The plug-in layout: every field is part of the contract.
    WORD tag = 0;
    WORD type = 0;
    DWORD count = 0;
    union {
        BYTE bytes[8];
        void* block;
    } m_value{};
    ExifMetadataItem* next = nullptr;

private:
    void FreeBlock();
};

static_assert(sizeof(ExifMetadataItem) == 24);


} // namespace metadata
