#include "core/records/RecordTable.h"

#include <algorithm>
#include <mutex>
#include <new>

RecordTable::RecordTable(DWORD columnCount, DWORD bucketCount)
    : m_columnCount(columnCount),
      m_bucketCount(std::max<DWORD>(bucketCount, 1)),
      m_index(columnCount, std::vector<Bucket>(m_bucketCount))
{
}

DWORD RecordTable::KeyHash(const ByteBuffer& key) noexcept
{
    DWORD hash = 0;
    for (DWORD i = 0; i < key.GetLength(); ++i)
        hash += (i + 1) * key.GetData()[i];
    return hash;
}

RecordTable::Bucket& RecordTable::BucketOf(DWORD column, const ByteBuffer& key)
{
    return m_index[column][KeyHash(key) % m_bucketCount];
}

const RecordTable::Bucket& RecordTable::BucketOf(DWORD column, const ByteBuffer& key) const
{
    return m_index[column][KeyHash(key) % m_bucketCount];
}

std::optional<RecordTable::RowRef> RecordTable::FindRow(DWORD column, const ByteBuffer& key) const
{
    if (column >= m_columnCount)
        return std::nullopt;
    for (RowRef row : BucketOf(column, key)) {
        if (row->GetField(column) == key)
            return row;
    }
    return std::nullopt;
}

void RecordTable::IndexRow(RowRef row)
{
    for (DWORD column = 0; column < m_columnCount; ++column)
        BucketOf(column, row->GetField(column)).push_back(row);
}

void RecordTable::UnindexField(RowRef row, DWORD column)
{
    Bucket& bucket = BucketOf(column, row->GetField(column));
    bucket.erase(std::find(bucket.begin(), bucket.end(), row));
}

void RecordTable::RemoveRow(RowRef row)
{
    for (DWORD column = 0; column < m_columnCount; ++column)
        UnindexField(row, column);
    m_rows.erase(row);
}

bool RecordTable::InsertLocked(const FieldRecord& row)
{
    if (row.GetCount() < m_columnCount)
        return false;
    try {
        m_rows.push_back(row);
    } catch (const std::bad_alloc&) {
        return false;
    }
    const RowRef stored = std::prev(m_rows.end());
    if (stored->GetCount() != row.GetCount()) { // a field copy ran out of memory
        m_rows.erase(stored);
        return false;
    }
    // Reserve every bucket slot first, so that a failure leaves no row half indexed.
    try {
        for (DWORD column = 0; column < m_columnCount; ++column) {
            Bucket& bucket = BucketOf(column, stored->GetField(column));
            bucket.reserve(bucket.size() + 1);
        }
    } catch (const std::bad_alloc&) {
        m_rows.erase(stored);
        return false;
    }
    IndexRow(stored);
    return true;
}

bool RecordTable::Insert(const FieldRecord& row)
{
    std::unique_lock lock(m_lock);
    return InsertLocked(row);
}

bool RecordTable::InsertIfAbsent(DWORD column, const ByteBuffer& key, const FieldRecord& row, bool& found)
{
    found = false;
    if (column >= m_columnCount)
        return false;
    std::unique_lock lock(m_lock);
    if (FindRow(column, key)) {
        found = true;
        return true;
    }
    return InsertLocked(row);
}

bool RecordTable::FindOrInsert(DWORD column, const ByteBuffer& key, FieldRecord& existing,
                               const FieldRecord& newRow, bool& found)
{
    found = false;
    if (column >= m_columnCount)
        return false;
    std::unique_lock lock(m_lock);
    if (const auto row = FindRow(column, key)) {
        existing = **row;
        found = true;
        return true;
    }
    return InsertLocked(newRow);
}

FieldRecord RecordTable::Take(DWORD column, const ByteBuffer& key)
{
    std::unique_lock lock(m_lock);
    const auto row = FindRow(column, key);
    if (!row)
        return FieldRecord();
    FieldRecord taken = **row;
    RemoveRow(*row);
    return taken;
}

DWORD RecordTable::TakeAll(DWORD column, const ByteBuffer& key, std::vector<FieldRecord>& rows)
{
    if (column >= m_columnCount)
        return 0;
    std::unique_lock lock(m_lock);
    std::vector<RowRef> matches;
    for (RowRef row : BucketOf(column, key)) {
        if (row->GetField(column) == key)
            matches.push_back(row);
    }
    for (RowRef row : matches) {
        rows.push_back(*row);
        RemoveRow(row);
    }
    return static_cast<DWORD>(matches.size());
}

bool RecordTable::SetFieldLocked(RowRef row, DWORD fieldIndex, const ByteBuffer& value)
{
    UnindexField(row, fieldIndex);
    const bool stored = row->SetField(fieldIndex, value);
    BucketOf(fieldIndex, row->GetField(fieldIndex)).push_back(row);
    return stored;
}

FieldRecord RecordTable::UpdateField(DWORD column, const ByteBuffer& key, DWORD fieldIndex, const ByteBuffer& value)
{
    if (fieldIndex >= m_columnCount)
        return FieldRecord();
    std::unique_lock lock(m_lock);
    const auto row = FindRow(column, key);
    if (!row || !SetFieldLocked(*row, fieldIndex, value))
        return FieldRecord();
    return **row;
}

FieldRecord RecordTable::UpdateFields(DWORD column, const ByteBuffer& key, const FieldRecord& values,
                                      std::span<const BYTE> flags)
{
    if (values.GetCount() == 0 || values.GetCount() > m_columnCount || flags.size() < values.GetCount())
        return FieldRecord();
    std::unique_lock lock(m_lock);
    const auto row = FindRow(column, key);
    if (!row)
        return FieldRecord();
    for (DWORD i = 0; i < values.GetCount(); ++i) {
        if (flags[i] != 0 && !SetFieldLocked(*row, i, values.GetField(i)))
            return FieldRecord();
    }
    return **row;
}

FieldRecord RecordTable::Find(DWORD column, const ByteBuffer& key) const
{
    std::shared_lock lock(m_lock);
    const auto row = FindRow(column, key);
    return row ? **row : FieldRecord();
}

DWORD RecordTable::FindAll(DWORD column, const ByteBuffer& key, std::vector<FieldRecord>& rows) const
{
    if (column >= m_columnCount)
        return 0;
    std::shared_lock lock(m_lock);
    DWORD count = 0;
    for (RowRef row : BucketOf(column, key)) {
        if (row->GetField(column) == key) {
            rows.push_back(*row);
            ++count;
        }
    }
    return count;
}

DWORD RecordTable::GetRowCount() const
{
    std::shared_lock lock(m_lock);
    return static_cast<DWORD>(m_rows.size());
}

DWORD RecordTable::Snapshot(std::vector<FieldRecord>& rows) const
{
    std::shared_lock lock(m_lock);
    rows.insert(rows.end(), m_rows.begin(), m_rows.end());
    return static_cast<DWORD>(m_rows.size());
}

DWORD RecordTable::CopyAllTo(std::vector<std::unique_ptr<FieldRecord>>& rows) const
{
    std::shared_lock lock(m_lock);
    for (const FieldRecord& row : m_rows) {
        auto copy = std::make_unique<FieldRecord>(m_columnCount);
        for (DWORD column = 0; column < m_columnCount; ++column)
            copy->SetField(column, row.GetField(column));
        rows.push_back(std::move(copy));
    }
    return static_cast<DWORD>(m_rows.size());
}

DWORD RecordTable::Clear(std::vector<FieldRecord>& rows)
{
    std::unique_lock lock(m_lock);
    const auto count = static_cast<DWORD>(m_rows.size());
    rows.insert(rows.end(), std::make_move_iterator(m_rows.begin()), std::make_move_iterator(m_rows.end()));
    m_rows.clear();
    for (auto& column : m_index)
        for (Bucket& bucket : column)
            bucket.clear();
    return count;
}

DWORD RecordTable::MoveAllTo(std::vector<std::unique_ptr<FieldRecord>>& rows)
{
    std::vector<FieldRecord> taken;
    const DWORD count = Clear(taken);
    for (FieldRecord& row : taken)
        rows.push_back(std::make_unique<FieldRecord>(std::move(row)));
    return count;
}
