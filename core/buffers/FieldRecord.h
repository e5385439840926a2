#pragma once
// A fixed number of byte-run fields that together form one row or message:
// the row type of the record tables and the item type of the record queues.
// A field that was never set is empty and reads back as 0.

#include "core/buffers/ByteBuffer.h"

#include <algorithm>
#include <cstring>
#include <type_traits>
#include <vector>

class FieldRecord {
public:
    FieldRecord() = default;
    // That many empty fields; none when they could not be allocated.
    explicit FieldRecord(DWORD count);

    DWORD GetCount() const noexcept { return static_cast<DWORD>(m_fields.size()); }
    // A copy of the field; empty when index is not below the count.
    ByteBuffer GetField(DWORD index) const;
    // False when index is not below the count or the bytes could not be copied.
    bool SetField(DWORD index, const ByteBuffer& buffer);

    friend bool operator==(const FieldRecord& a, const FieldRecord& b) { return a.m_fields == b.m_fields; }
    friend bool operator!=(const FieldRecord& a, const FieldRecord& b) { return !(a == b); }

protected:
    // Typed fields are stored as exactly their width and read back into a
    // zeroed value, at most its width, so a short or missing field gives 0.
    template <class T>
    bool SetValue(DWORD index, T value)
    {
        static_assert(std::is_trivially_copyable_v<T>);
        return SetField(index, ByteBuffer(&value, sizeof(T)));
    }

    template <class T>
    T GetValue(DWORD index) const
    {
        static_assert(std::is_trivially_copyable_v<T>);
        T value{};
        if (index < m_fields.size() && m_fields[index].GetLength() > 0) {
            const ByteBuffer& field = m_fields[index];
            std::memcpy(&value, field.GetData(), std::min<std::size_t>(field.GetLength(), sizeof(T)));
        }
        return value;
    }

private:
    std::vector<ByteBuffer> m_fields;
};

// A request handed to a service: the argument count, the argument slots (the
// first holds the request code) and the requesting thread's id, 8 bytes each.
class RequestRecord : public FieldRecord {
public:
    RequestRecord() : FieldRecord(3) {}

    bool SetArgumentCount(ULONGLONG count) { return SetValue(0, count); }
    ULONGLONG GetArgumentCount() const { return GetValue<ULONGLONG>(0); }
    bool SetArguments(ULONG_PTR* arguments) { return SetValue(1, arguments); }
    ULONG_PTR* GetArguments() const { return GetValue<ULONG_PTR*>(1); }
    bool SetRequester(ULONGLONG threadId) { return SetValue(2, threadId); }
    ULONGLONG GetRequester() const { return GetValue<ULONGLONG>(2); }
};

// One worker thread of a service: its thread id, two 32-bit values and a
// pointer-sized value.
class WorkerEntry : public FieldRecord {
public:
    WorkerEntry() : FieldRecord(4) {}

    bool SetThreadId(DWORD threadId) { return SetValue(0, threadId); }
    DWORD GetThreadId() const { return GetValue<DWORD>(0); }
    bool SetValue1(DWORD value) { return SetValue(1, value); }
    DWORD GetValue1() const { return GetValue<DWORD>(1); }
    bool SetValue2(DWORD value) { return SetValue(2, value); }
    DWORD GetValue2() const { return GetValue<DWORD>(2); }
    bool SetPointer(void* pointer) { return SetValue(3, pointer); }
    void* GetPointer() const { return GetValue<void*>(3); }
};
