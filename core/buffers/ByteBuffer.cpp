#include "core/buffers/ByteBuffer.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <utility>

ByteBuffer::ByteBuffer(const void* bytes, DWORD length)
{
    Assign(bytes, length);
}

ByteBuffer::ByteBuffer(const void* bytes, DWORD offset, DWORD length)
{
    if (bytes != nullptr)
        Assign(static_cast<const BYTE*>(bytes) + offset, length);
}

ByteBuffer::ByteBuffer(std::u16string_view text)
{
    const std::size_t bytes = text.size() * sizeof(char16_t);
    if (bytes <= 0xFFFFFFFFu)
        Assign(text.data(), static_cast<DWORD>(bytes));
}

ByteBuffer::ByteBuffer(const ByteBuffer& other)
{
    Assign(other.m_data.get(), other.m_length);
}

ByteBuffer::ByteBuffer(ByteBuffer&& other) noexcept
    : m_data(std::move(other.m_data)), m_length(std::exchange(other.m_length, 0))
{
}

ByteBuffer& ByteBuffer::operator=(const ByteBuffer& other)
{
    if (this != &other)
        Assign(other.m_data.get(), other.m_length);
    return *this;
}

ByteBuffer& ByteBuffer::operator=(ByteBuffer&& other) noexcept
{
    if (this != &other) {
        m_data = std::move(other.m_data);
        m_length = std::exchange(other.m_length, 0);
    }
    return *this;
}

bool ByteBuffer::Resize(DWORD length)
{
    if (length == m_length)
        return true;
    m_data.reset();
    m_length = 0;
    if (length == 0)
        return true;
    m_data.reset(new (std::nothrow) BYTE[length]());
    if (!m_data)
        return false;
    m_length = length;
    return true;
}

bool ByteBuffer::Assign(const void* bytes, DWORD length)
{
    if (bytes == nullptr && length != 0) {
        Resize(0);
        return false;
    }
    if (!Resize(length))
        return false;
    if (length != 0)
        std::memcpy(m_data.get(), bytes, length);
    return true;
}

ByteBuffer ByteBuffer::operator+(const ByteBuffer& other) const
{
    ByteBuffer sum;
    const ULONGLONG total = ULONGLONG(m_length) + other.m_length;
    if (total > 0xFFFFFFFFu || !sum.Resize(static_cast<DWORD>(total)))
        return sum;
    std::copy_n(m_data.get(), m_length, sum.m_data.get());
    std::copy_n(other.m_data.get(), other.m_length, sum.m_data.get() + m_length);
    return sum;
}

bool operator==(const ByteBuffer& a, const ByteBuffer& b) noexcept
{
    return a.m_length == b.m_length && (a.m_length == 0 || std::memcmp(a.m_data.get(), b.m_data.get(), a.m_length) == 0);
}

bool operator<(const ByteBuffer& a, const ByteBuffer& b) noexcept
{
    if (b.m_length == 0)
        return false;
    if (a.m_length == 0)
        return true;
    const int order = std::memcmp(a.m_data.get(), b.m_data.get(), std::min(a.m_length, b.m_length));
    return order < 0 || (order == 0 && a.m_length < b.m_length);
}
