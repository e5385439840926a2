#pragma once
// An owned run of bytes with its length: the field type of FieldRecord and so
// of every row and message that the record tables and queues carry. Values are
// stored as raw bytes in host order, so fields compare and hash by their bytes.
//
// Allocation failures are not thrown: the buffer is left empty (length 0), and
// only Resize and Assign report them.

#include "platform/types/WinTypes.h"

#include <memory>
#include <string_view>

class ByteBuffer {
public:
    ByteBuffer() = default;
    ByteBuffer(const void* bytes, DWORD length);
    ByteBuffer(const void* bytes, DWORD offset, DWORD length);
    // The characters as UTF-16 bytes, two a character, without a terminator.
    explicit ByteBuffer(std::u16string_view text);

    ByteBuffer(const ByteBuffer& other);
    ByteBuffer(ByteBuffer&& other) noexcept;
    ByteBuffer& operator=(const ByteBuffer& other);
    ByteBuffer& operator=(ByteBuffer&& other) noexcept;
    ~ByteBuffer() = default;

    // A different length drops the old bytes and gives length zero-filled
    // bytes; false (and length 0) when they could not be allocated.
    bool Resize(DWORD length);
    // Resizes as above, then copies the bytes; false on allocation failure
    // or when there are no bytes to copy (the buffer is then empty).
    bool Assign(const void* bytes, DWORD length);

    ByteBuffer operator+(const ByteBuffer& other) const;

    DWORD GetLength() const noexcept { return m_length; }
    const BYTE* GetData() const noexcept { return m_data.get(); }
    BYTE* GetData() noexcept { return m_data.get(); }
    // Unchecked, like indexing the data.
    BYTE* GetAt(DWORD offset) noexcept { return m_data.get() + offset; }
    const BYTE* GetAt(DWORD offset) const noexcept { return m_data.get() + offset; }

    friend bool operator==(const ByteBuffer& a, const ByteBuffer& b) noexcept;
    // Unsigned byte order; where one buffer is the start of the other the
    // shorter comes first, so the order agrees with equality and the buffers
    // can key ordered containers. A buffer without data precedes all others.
    friend bool operator<(const ByteBuffer& a, const ByteBuffer& b) noexcept;
    friend bool operator!=(const ByteBuffer& a, const ByteBuffer& b) noexcept { return !(a == b); }
    friend bool operator>(const ByteBuffer& a, const ByteBuffer& b) noexcept { return b < a; }

private:
    std::unique_ptr<BYTE[]> m_data;
    DWORD m_length = 0;
};
