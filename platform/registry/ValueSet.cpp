#include "platform/registry/ValueSet.h"

#include "platform/registry/KeyName.h"

#include <algorithm>
#include <cstring>
#include <zlib.h>

namespace reg {

namespace {

constexpr BYTE kMagic[4] = {'K', 'R', 'G', 'V'};
constexpr DWORD kVersion = 1;
constexpr std::size_t kHeaderBytes = 16;  // magic, version, count, body length
constexpr std::size_t kEntryHeaderBytes = 12;  // type, name length, data length
constexpr std::size_t kCrcBytes = 4;

void PutU32(std::vector<BYTE>& out, DWORD v)
{
    for (int shift = 0; shift < 32; shift += 8)
        out.push_back(static_cast<BYTE>(v >> shift));
}

DWORD GetU32(const BYTE* p)
{
    return DWORD(p[0]) | DWORD(p[1]) << 8 | DWORD(p[2]) << 16 | DWORD(p[3]) << 24;
}

DWORD Crc(const BYTE* bytes, std::size_t size)
{
    return static_cast<DWORD>(crc32_z(crc32_z(0, nullptr, 0), bytes, size));
}

// Reads entries from [p, end); false unless exactly `count` entries fill it.
bool ReadEntries(const BYTE* p, const BYTE* end, DWORD count, std::vector<RegValue>& out)
{
    out.reserve(std::min<std::size_t>(count, std::size_t(end - p) / kEntryHeaderBytes));
    for (DWORD i = 0; i < count; ++i) {
        if (std::size_t(end - p) < kEntryHeaderBytes)
            return false;
        RegValue v;
        v.type = GetU32(p);
        const std::size_t nameChars = GetU32(p + 4);
        const std::size_t dataBytes = GetU32(p + 8);
        p += kEntryHeaderBytes;
        if (nameChars > kMaxValueNameChars || std::size_t(end - p) < nameChars * 2 + dataBytes)
            return false;
        v.name.resize(nameChars);
        for (std::size_t c = 0; c < nameChars; ++c, p += 2)
            v.name[c] = static_cast<char16_t>(p[0] | p[1] << 8);
        v.data.assign(p, p + dataBytes);
        p += dataBytes;
        out.push_back(std::move(v));
    }
    return p == end;
}

} // namespace

std::size_t ValueSet::Locate(std::u16string_view name) const
{
    const auto it = std::find_if(m_values.begin(), m_values.end(),
                                 [name](const RegValue& v) { return EqualNoCase(v.name, name); });
    return static_cast<std::size_t>(it - m_values.begin());
}

const RegValue* ValueSet::Find(std::u16string_view name) const
{
    const std::size_t at = Locate(name);
    return at == m_values.size() ? nullptr : &m_values[at];
}

void ValueSet::Set(std::u16string_view name, DWORD type, const BYTE* data, std::size_t size)
{
    const std::size_t at = Locate(name);
    if (at == m_values.size())
        m_values.push_back(RegValue{std::u16string(name), 0, {}});
    m_values[at].type = type;
    m_values[at].data.assign(data, data + size);
}

bool ValueSet::Remove(std::u16string_view name)
{
    const std::size_t at = Locate(name);
    if (at == m_values.size())
        return false;
    m_values.erase(m_values.begin() + static_cast<std::ptrdiff_t>(at));
    return true;
}

std::vector<BYTE> ValueSet::Encode() const
{
    std::vector<BYTE> out(kMagic, kMagic + 4);
    PutU32(out, kVersion);
    PutU32(out, static_cast<DWORD>(m_values.size()));
    PutU32(out, 0);  // body length, filled in below
    for (const RegValue& v : m_values) {
        PutU32(out, v.type);
        PutU32(out, static_cast<DWORD>(v.name.size()));
        PutU32(out, static_cast<DWORD>(v.data.size()));
        for (const char16_t c : v.name) {
            out.push_back(static_cast<BYTE>(c));
            out.push_back(static_cast<BYTE>(c >> 8));
        }
        out.insert(out.end(), v.data.begin(), v.data.end());
    }
    const DWORD body = static_cast<DWORD>(out.size() - kHeaderBytes);
    for (int i = 0; i < 4; ++i)
        out[12 + i] = static_cast<BYTE>(body >> (8 * i));
    PutU32(out, Crc(out.data(), out.size()));
    return out;
}

std::optional<ValueSet> ValueSet::Decode(const BYTE* bytes, std::size_t size)
{
    if (size < kHeaderBytes + kCrcBytes || std::memcmp(bytes, kMagic, 4) != 0 || GetU32(bytes + 4) != kVersion)
        return std::nullopt;
    const std::size_t body = GetU32(bytes + 12);
    if (body != size - kHeaderBytes - kCrcBytes || GetU32(bytes + size - kCrcBytes) != Crc(bytes, size - kCrcBytes))
        return std::nullopt;
    ValueSet set;
    if (!ReadEntries(bytes + kHeaderBytes, bytes + kHeaderBytes + body, GetU32(bytes + 8), set.m_values))
        return std::nullopt;
    return set;
}

} // namespace reg
