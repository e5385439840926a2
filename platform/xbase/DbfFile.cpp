#include "platform/xbase/DbfFile.h"

#include "platform/xbase/Bytes.h"
#include "platform/xbase/Errors.h"
#include "platform/xbase/FieldCodec.h"

#include <algorithm>
#include <cmath>

namespace xb {

namespace {
constexpr char kEndOfData = 0x1A;
}

File DbfFile::Create(const std::string& path, const DbfHeader& header) {
    File file = File::Create(path);
    Initialise(file, header);
    return file;
}

void DbfFile::Initialise(File& file, const DbfHeader& header) {
    std::vector<char> bytes = header.encode();
    bytes.push_back(kEndOfData);
    file.truncate(0);
    file.writeExact(bytes.data(), bytes.size(), 0);
}

DbfFile::DbfFile(File file) : file_(std::move(file)), locks_(file_.fd()), header_(DbfHeader::Read(file_)) {
    countersEnd_ = DbfHeader::kStampOffset + 8;
    for (std::size_t i = 0; i < header_.fields.size(); ++i) {
        stamped_ = stamped_ || header_.fields[i].autoStamp();
        if (header_.fields[i].autoId())
            countersEnd_ = std::max<std::size_t>(countersEnd_, DbfHeader::NextIdOffset(i) + 8);
    }
}

std::uint32_t DbfFile::refreshCount() {
    char buf[4];
    file_.readExact(buf, sizeof buf, DbfHeader::kCountOffset);
    header_.recordCount = bytes::GetLE<std::uint32_t>(buf);
    return header_.recordCount;
}

void DbfFile::read(std::uint32_t recno, char* record) const {
    file_.readExact(record, header_.recordLength, recordOffset(recno));
}

void DbfFile::write(std::uint32_t recno, const char* record) {
    file_.writeExact(record, header_.recordLength, recordOffset(recno));
}

// The counters an append advances (record count, change stamp, next IDs) lie
// together at the head of the file: they are read in one call, and written in
// one call after the record, so a crash between the two leaves a record beyond
// the count, which the next append overwrites, and no counter moved for it.
std::uint32_t DbfFile::append(char* record, bool assignIds) {
    std::vector<char> head(countersEnd_);
    file_.readExact(head.data(), head.size(), 0);
    const std::uint32_t recno = bytes::GetLE<std::uint32_t>(&head[DbfHeader::kCountOffset]) + 1;
    if (recno == 0)
        throw Error(kErrWrite, "\"" + file_.path() + "\" holds the most records a table can");
    for (std::size_t i = 0; i < header_.fields.size(); ++i) {
        const FieldInfo& f = header_.fields[i];
        if (f.autoId())
            codec::SetInt64(f, record,
                            static_cast<std::int64_t>(takeId(head, i, codec::GetNumber(f, record), assignIds)));
    }
    if (stamped_)
        setStamp(record, takeStamp(&head[DbfHeader::kStampOffset]));
    std::vector<char> out(record, record + header_.recordLength);
    out.push_back(kEndOfData);
    file_.writeExact(out.data(), out.size(), recordOffset(recno));
    bytes::PutLE(&head[DbfHeader::kCountOffset], recno);
    file_.writeExact(&head[DbfHeader::kCountOffset], head.size() - DbfHeader::kCountOffset, DbfHeader::kCountOffset);
    header_.recordCount = recno;
    return recno;
}

void DbfFile::appendRaw(const char* record) {
    const std::uint32_t recno = count() + 1;
    std::vector<char> out(record, record + header_.recordLength);
    out.push_back(kEndOfData);
    file_.writeExact(out.data(), out.size(), recordOffset(recno));
    setRecordCount(recno);
}

void DbfFile::clear() {
    // The count first: a crash before the file shrinks leaves unused bytes, never a row too many.
    setRecordCount(0);
    file_.writeExact(&kEndOfData, 1, header_.headerLength);
    file_.truncate(header_.headerLength + 1ULL);
}

void DbfFile::setRecordCount(std::uint32_t count) {
    char buf[4];
    bytes::PutLE(buf, count);
    file_.writeExact(buf, sizeof buf, DbfHeader::kCountOffset);
    header_.recordCount = count;
}

std::uint64_t DbfFile::takeId(std::vector<char>& head, std::size_t field, double given, bool assign) {
    char* at = &head[DbfHeader::NextIdOffset(field)];
    std::uint64_t next = std::max<std::uint64_t>(bytes::GetLE<std::uint64_t>(at), 1);
    // A stored ID moves the counter past it, so later numbered rows never repeat it.
    const std::uint64_t id = assign ? next : static_cast<std::uint64_t>(std::max(0.0, std::round(given)));
    if (id > static_cast<std::uint64_t>(codec::kLargestExactInteger))
        throw Error(kErrField, "column " + header_.fields[field].name + ": ID " + std::to_string(id) +
                                   " is beyond what the column holds exactly");
    next = std::max(next, id + 1);
    bytes::PutLE(at, next);
    header_.nextIds[field] = next;
    return id;
}

std::int64_t DbfFile::takeStamp(char* stored) {
    const std::int64_t stamp = std::max(DateTime::Now().totalMs(), bytes::GetLE<std::int64_t>(stored) + 1);
    bytes::PutLE(stored, stamp);
    header_.lastStamp = stamp;
    return stamp;
}

std::int64_t DbfFile::nextStamp() {
    char buf[8];
    file_.readExact(buf, sizeof buf, DbfHeader::kStampOffset);
    const std::int64_t stamp = takeStamp(buf);
    file_.writeExact(buf, sizeof buf, DbfHeader::kStampOffset);
    return stamp;
}

void DbfFile::stampRecord(char* record) {
    if (stamped_)
        setStamp(record, nextStamp());
}

void DbfFile::setStamp(char* record, std::int64_t stamp) const {
    for (const FieldInfo& f : header_.fields)
        if (f.autoStamp())
            codec::SetDateTime(f, record, DateTime::FromTotalMs(stamp));
}

} // namespace xb
