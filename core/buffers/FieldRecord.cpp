#include "core/buffers/FieldRecord.h"

#include <new>

FieldRecord::FieldRecord(DWORD count)
{
    try {
        m_fields.resize(count);
    } catch (const std::bad_alloc&) {
        m_fields.clear();
    }
}

ByteBuffer FieldRecord::GetField(DWORD index) const
{
    return index < m_fields.size() ? m_fields[index] : ByteBuffer();
}

bool FieldRecord::SetField(DWORD index, const ByteBuffer& buffer)
{
    if (index >= m_fields.size())
        return false;
    return m_fields[index].Assign(buffer.GetData(), buffer.GetLength());
}
