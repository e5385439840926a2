#pragma once
// The table file: header, records by number, and the counters that an append
// advances. Writes are ordered record first, count second, so a crash never
// leaves the count pointing at a torn record.

#include "platform/xbase/DbfHeader.h"
#include "platform/xbase/File.h"
#include "platform/xbase/LockFile.h"

#include <cstdint>
#include <string>
#include <vector>

namespace xb {

class DbfFile {
public:
    static File Create(const std::string& path, const DbfHeader& header);
    static void Initialise(File& file, const DbfHeader& header);

    explicit DbfFile(File file);

    const DbfHeader& header() const noexcept { return header_; }
    File& file() noexcept { return file_; }
    const LockFile& locks() const noexcept { return locks_; }

    std::uint32_t count() const noexcept { return header_.recordCount; }
    // Re-reads the count another connection may have advanced.
    std::uint32_t refreshCount();
    std::uint64_t recordOffset(std::uint32_t recno) const noexcept {
        return header_.headerLength + std::uint64_t(recno - 1) * header_.recordLength;
    }
    void read(std::uint32_t recno, char* record) const;
    void write(std::uint32_t recno, const char* record);

    // The caller holds the append lock. Fills auto-ID columns (unless the
    // caller stores its own IDs) and stamp columns, then adds the record and
    // only then moves the counters and the count.
    std::uint32_t append(char* record, bool assignIds);
    // The caller holds the append lock. Strictly increasing per table.
    std::int64_t nextStamp();
    void stampRecord(char* record);
    void setRecordCount(std::uint32_t count);
    // Adds a record as it stands, IDs and stamps included (rewrites of a table).
    void appendRaw(const char* record);
    // Drops every record; the counters for IDs and stamps go on.
    void clear();

private:
    // Take the next ID or stamp from the counters' stored bytes and advance them there.
    std::uint64_t takeId(std::vector<char>& head, std::size_t field, double given, bool assign);
    std::int64_t takeStamp(char* stored);
    void setStamp(char* record, std::int64_t stamp) const;

    File file_;
    LockFile locks_;
    DbfHeader header_;
    std::size_t countersEnd_ = 0;   // the head of the file up to the last counter an append advances
    bool stamped_ = false;          // some column is stamped on every write
};

} // namespace xb
