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

DbfFile::DbfFile(File file) : file_(std::move(file)), locks_(file_.fd()), header_(DbfHeader::Read(file_)) {}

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

std::uint32_t DbfFile::append(char* record, bool assignIds) {
    const std::uint32_t recno = refreshCount() + 1;
    if (recno == 0)
        throw Error(kErrWrite, "\"" + file_.path() + "\" holds the most records a table can");
    for (std::size_t i = 0; i < header_.fields.size(); ++i) {
        const FieldInfo& f = header_.fields[i];
        if (f.autoId())
            codec::SetInt64(f, record, static_cast<std::int64_t>(takeId(i, codec::GetNumber(f, record), assignIds)));
    }
    stampRecord(record);
    std::vector<char> out(record, record + header_.recordLength);
    out.push_back(kEndOfData);
    file_.writeExact(out.data(), out.size(), recordOffset(recno));
    setRecordCount(recno);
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

std::uint64_t DbfFile::takeId(std::size_t field, double given, bool assign) {
    char buf[8];
    const std::uint64_t at = DbfHeader::NextIdOffset(field);
    file_.readExact(buf, sizeof buf, at);
    std::uint64_t next = std::max<std::uint64_t>(bytes::GetLE<std::uint64_t>(buf), 1);
    // A stored ID moves the counter past it, so later numbered rows never repeat it.
    const std::uint64_t id = assign ? next : static_cast<std::uint64_t>(std::max(0.0, std::round(given)));
    if (id > static_cast<std::uint64_t>(codec::kLargestExactInteger))
        throw Error(kErrField, "column " + header_.fields[field].name + ": ID " + std::to_string(id) +
                                   " is beyond what the column holds exactly");
    next = std::max(next, id + 1);
    bytes::PutLE(buf, next);
    file_.writeExact(buf, sizeof buf, at);
    header_.nextIds[field] = next;
    return id;
}

std::int64_t DbfFile::nextStamp() {
    char buf[8];
    file_.readExact(buf, sizeof buf, DbfHeader::kStampOffset);
    const std::int64_t stamp = std::max(DateTime::Now().totalMs(), bytes::GetLE<std::int64_t>(buf) + 1);
    bytes::PutLE(buf, stamp);
    file_.writeExact(buf, sizeof buf, DbfHeader::kStampOffset);
    header_.lastStamp = stamp;
    return stamp;
}

void DbfFile::stampRecord(char* record) {
    std::int64_t stamp = 0;
    for (const FieldInfo& f : header_.fields) {
        if (!f.autoStamp())
            continue;
        if (stamp == 0)
            stamp = nextStamp();
        codec::SetDateTime(f, record, DateTime::FromTotalMs(stamp));
    }
}

} // namespace xb
