#include "platform/xbase/DbfHeader.h"

#include "platform/xbase/Bytes.h"
#include "platform/xbase/DateTime.h"
#include "platform/xbase/Errors.h"
#include "platform/xbase/File.h"

#include <algorithm>
#include <cctype>

namespace xb {

namespace {

bool HasBacklink(std::uint8_t version) { return version >= 0x30 && version <= 0x32; }

void CheckUniqueNames(const std::vector<FieldInfo>& fields) {
    for (std::size_t i = 0; i < fields.size(); ++i)
        for (std::size_t j = i + 1; j < fields.size(); ++j)
            if (fields[i].name == fields[j].name)
                throw Error(kErrField, "column " + fields[i].name + " is declared twice");
}

} // namespace

DbfHeader DbfHeader::ForFields(std::vector<FieldInfo> fields) {
    if (fields.empty() || fields.size() > 255)
        throw Error(kErrField, "a table has 1 to 255 columns");
    CheckUniqueNames(fields);
    DbfHeader h;
    std::uint32_t offset = 1;
    for (auto& f : fields) {
        f.offset = offset;
        offset += f.length;
    }
    if (offset > 65535)
        throw Error(kErrField, "the record is longer than 65535 bytes");
    h.recordLength = static_cast<std::uint16_t>(offset);
    h.fields = std::move(fields);
    h.nextIds.assign(h.fields.size(), 1);
    h.headerLength = static_cast<std::uint16_t>(32 + 32 * h.fields.size() + 1 + kBacklinkSize);
    if (h.hasMemo())
        h.tableFlags |= kHasMemo;
    return h;
}

std::vector<char> DbfHeader::encode() const {
    std::vector<char> out(headerLength, 0);
    const CivilTime today = ToCivil(DateTime::Now());
    out[0] = static_cast<char>(version);
    out[1] = static_cast<char>(today.year % 100);
    out[2] = static_cast<char>(today.month);
    out[3] = static_cast<char>(today.day);
    bytes::PutLE<std::uint32_t>(&out[4], recordCount);
    bytes::PutLE<std::uint16_t>(&out[8], headerLength);
    bytes::PutLE<std::uint16_t>(&out[10], recordLength);
    bytes::PutLE<std::int64_t>(&out[kStampOffset], lastStamp);
    out[28] = static_cast<char>(tableFlags);
    out[29] = 0x00;   // no code page: text is UTF-8
    for (std::size_t i = 0; i < fields.size(); ++i) {
        char* d = &out[32 + 32 * i];
        const FieldInfo& f = fields[i];
        std::copy(f.name.begin(), f.name.end(), d);
        d[11] = f.type;
        bytes::PutLE<std::uint32_t>(d + 12, f.offset);
        d[16] = static_cast<char>(f.length);
        d[17] = static_cast<char>(f.decimals);
        d[18] = static_cast<char>(f.flags);
        if (f.autoId()) {
            bytes::PutLE<std::uint32_t>(d + 19, static_cast<std::uint32_t>(nextIds[i]));
            d[23] = 1;
            bytes::PutLE<std::uint64_t>(d + 24, nextIds[i]);
        }
    }
    out[32 + 32 * fields.size()] = 0x0D;
    return out;
}

DbfHeader DbfHeader::Read(const File& file) {
    char head[32];
    if (file.readSome(head, sizeof head, 0) != sizeof head)
        throw Error(kErrData, "\"" + file.path() + "\" is too short for a table");
    DbfHeader h;
    h.version = static_cast<std::uint8_t>(head[0]);
    h.recordCount = bytes::GetLE<std::uint32_t>(head + 4);
    h.headerLength = bytes::GetLE<std::uint16_t>(head + 8);
    h.recordLength = bytes::GetLE<std::uint16_t>(head + 10);
    h.lastStamp = bytes::GetLE<std::int64_t>(head + kStampOffset);
    h.tableFlags = static_cast<std::uint8_t>(head[28]);
    if (h.headerLength < 32 + 32 + 1 || h.recordLength < 2)
        throw Error(kErrData, "\"" + file.path() + "\" has no valid table header");
    std::vector<char> desc(h.headerLength - 32);
    file.readExact(desc.data(), desc.size(), 32);
    std::uint32_t offset = 1;
    for (std::size_t pos = 0; pos + 32 <= desc.size() && desc[pos] != 0x0D; pos += 32) {
        const char* d = &desc[pos];
        FieldInfo f;
        f.name.assign(d, std::find(d, d + 11, '\0'));
        f.type = static_cast<char>(std::toupper(static_cast<unsigned char>(d[11])));
        f.length = static_cast<std::uint8_t>(d[16]);
        f.decimals = static_cast<std::uint8_t>(d[17]);
        f.flags = HasBacklink(h.version) ? static_cast<std::uint8_t>(d[18]) : 0;
        f.offset = offset;   // older writers leave the displacement 0, so count it ourselves
        offset += f.length;
        const bool ours = f.autoId() && f.type == 'B';
        h.nextIds.push_back(ours ? bytes::GetLE<std::uint64_t>(d + 24) : 1);
        h.fields.push_back(std::move(f));
    }
    if (h.fields.empty() || offset != h.recordLength)
        throw Error(kErrData, "\"" + file.path() + "\": column lengths do not add up to the record length");
    return h;
}

int DbfHeader::fieldIndex(const std::string& name) const {
    for (std::size_t i = 0; i < fields.size(); ++i) {
        const std::string& n = fields[i].name;
        if (n.size() == name.size() &&
            std::equal(n.begin(), n.end(), name.begin(), [](char a, char b) {
                return std::toupper(static_cast<unsigned char>(a)) == std::toupper(static_cast<unsigned char>(b));
            }))
            return static_cast<int>(i);
    }
    return -1;
}

bool DbfHeader::hasMemo() const {
    return std::any_of(fields.begin(), fields.end(), [](const FieldInfo& f) { return f.isMemo(); });
}

} // namespace xb
