#pragma once
// An in-memory table of FieldRecord rows with a hash index on every column, so
// that a row is found by any of its fields in one bucket. Any number of threads
// may look rows up together while one thread changes the table. Every result is
// a copy: callers never hold pointers into the table, except for the rows that
// MoveAllTo hands over.
//
// Operations with a column argument do nothing (0, false or an empty record)
// when the column is not below the column count.

#include "core/buffers/FieldRecord.h"

#include <list>
#include <memory>
#include <optional>
#include <shared_mutex>
#include <span>
#include <vector>

class RecordTable {
public:
    static constexpr DWORD kDefaultBuckets = 1999;

    explicit RecordTable(DWORD columnCount, DWORD bucketCount = kDefaultBuckets);
    RecordTable(const RecordTable&) = delete;
    RecordTable& operator=(const RecordTable&) = delete;

    // The hash of a key before it is reduced to a bucket: the sum of
    // (position + 1) * byte over the key's bytes, in 32-bit arithmetic.
    static DWORD KeyHash(const ByteBuffer& key) noexcept;

    DWORD GetColumnCount() const noexcept { return m_columnCount; }

    // Stores a copy of the row. False when the row has fewer fields than the
    // table has columns (it could not be indexed) or memory ran out.
    bool Insert(const FieldRecord& row);
    // found is set when a row with the key exists; nothing is stored then.
    bool InsertIfAbsent(DWORD column, const ByteBuffer& key, const FieldRecord& row, bool& found);
    // found and existing are set when a row with the key exists; otherwise
    // newRow is inserted.
    bool FindOrInsert(DWORD column, const ByteBuffer& key, FieldRecord& existing, const FieldRecord& newRow,
                      bool& found);

    // Removes the first matching row and returns it.
    FieldRecord Take(DWORD column, const ByteBuffer& key);
    // Removes every matching row; they are appended to `rows` in the order in
    // which they entered the key's bucket. Returns how many.
    DWORD TakeAll(DWORD column, const ByteBuffer& key, std::vector<FieldRecord>& rows);

    // Changes a field of the first matching row and indexes it again under
    // the new value; returns the changed row (empty when none matched or
    // fieldIndex is not a column).
    FieldRecord UpdateField(DWORD column, const ByteBuffer& key, DWORD fieldIndex, const ByteBuffer& value);
    // As UpdateField for every field i of `values` whose flag i is non-zero.
    // Refused (empty record) when values is empty, has more fields than the
    // table has columns, or there are fewer flags than values.
    FieldRecord UpdateFields(DWORD column, const ByteBuffer& key, const FieldRecord& values,
                             std::span<const BYTE> flags);

    FieldRecord Find(DWORD column, const ByteBuffer& key) const;
    DWORD FindAll(DWORD column, const ByteBuffer& key, std::vector<FieldRecord>& rows) const;
    DWORD GetRowCount() const;
    // Copies of every row in insertion order.
    DWORD Snapshot(std::vector<FieldRecord>& rows) const;
    // Appends copies cut to the table's columns; the caller owns them.
    DWORD CopyAllTo(std::vector<std::unique_ptr<FieldRecord>>& rows) const;

    // Empties the table; the rows are appended to the caller's container in
    // insertion order.
    DWORD Clear(std::vector<FieldRecord>& rows);
    DWORD MoveAllTo(std::vector<std::unique_ptr<FieldRecord>>& rows);

private:
    using Rows = std::list<FieldRecord>;
    using RowRef = Rows::iterator;
    using Bucket = std::vector<RowRef>;

    Bucket& BucketOf(DWORD column, const ByteBuffer& key);
    const Bucket& BucketOf(DWORD column, const ByteBuffer& key) const;
    // The first row of the column's bucket whose field equals the key.
    std::optional<RowRef> FindRow(DWORD column, const ByteBuffer& key) const;
    void IndexRow(RowRef row);
    void UnindexField(RowRef row, DWORD column);
    void RemoveRow(RowRef row);
    bool InsertLocked(const FieldRecord& row);
    bool SetFieldLocked(RowRef row, DWORD fieldIndex, const ByteBuffer& value);

    const DWORD m_columnCount;
    const DWORD m_bucketCount;
    mutable std::shared_mutex m_lock;
    Rows m_rows;
    // m_index[column][bucket]: the rows whose field of that column hashes there.
    std::vector<std::vector<Bucket>> m_index;
};
