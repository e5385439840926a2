#include "plugins/certificate/CertificateTable.h"

#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace plugins::certificate {

namespace {

constexpr char kFooterMagic[8] = {'A', 'P', 'L', 'C', 'T', 'B', 'L', '\0'};
constexpr std::size_t kFooterSize = 16;
constexpr std::size_t kEntryHeaderSize = 16;

bool ReadAt(int fd, void* data, std::size_t size, std::uint64_t offset)
{
    return ::pread(fd, data, size, static_cast<off_t>(offset)) == static_cast<ssize_t>(size);
}

std::size_t Padded(std::size_t size)
{
    return (size + 7) & ~std::size_t{7};
}

void Put(std::vector<std::uint8_t>& out, const void* data, std::size_t size)
{
    const auto* bytes = static_cast<const std::uint8_t*>(data);
    out.insert(out.end(), bytes, bytes + size);
}

} // namespace

std::optional<CertificateTable> CertificateTable::Read(const std::string& path)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return std::nullopt;
    CertificateTable table;
    struct stat status {};
    ::fstat(fd, &status);
    const auto fileSize = static_cast<std::uint64_t>(status.st_size);
    table.m_imageSize = fileSize;
    std::uint8_t footer[kFooterSize];
    std::uint64_t tableSize = 0;
    if (fileSize >= kFooterSize && ReadAt(fd, footer, kFooterSize, fileSize - kFooterSize) &&
        std::memcmp(footer + 8, kFooterMagic, 8) == 0) {
        std::memcpy(&tableSize, footer, 8);
    }
    if (tableSize && tableSize <= fileSize - kFooterSize) {
        std::vector<std::uint8_t> bytes(tableSize);
        const std::uint64_t start = fileSize - kFooterSize - tableSize;
        if (ReadAt(fd, bytes.data(), bytes.size(), start)) {
            table.m_imageSize = start;
            std::size_t position = 0;
            while (bytes.size() - position >= kEntryHeaderSize) {
                std::uint32_t length = 0;
                std::memcpy(&length, &bytes[position], 4);
                if (length < kEntryHeaderSize || length > bytes.size() - position)
                    break;
                CertificateEntry entry;
                std::memcpy(&entry.revision, &bytes[position + 4], 2);
                std::memcpy(&entry.type, &bytes[position + 6], 2);
                std::memcpy(&entry.tag, &bytes[position + 8], 8);
                entry.payload.assign(bytes.begin() + static_cast<long>(position + kEntryHeaderSize),
                                     bytes.begin() + static_cast<long>(position + length));
                table.m_entries.push_back(std::move(entry));
                position += Padded(length);
            }
        }
    }
    ::close(fd);
    return table;
}

const CertificateEntry* CertificateTable::FindCertificate() const
{
    for (const CertificateEntry& entry : m_entries)
        if (entry.type == 2 && entry.tag == kCertificateTag)
            return &entry;
    return nullptr;
}

std::size_t CertificateTable::RemoveCertificates()
{
    const std::size_t before = m_entries.size();
    std::erase_if(m_entries, [](const CertificateEntry& entry) { return entry.tag == kCertificateTag; });
    return before - m_entries.size();
}

bool CertificateTable::Write(const std::string& path) const
{
    const int source = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (source < 0)
        return false;
    struct stat status {};
    ::fstat(source, &status);
    std::string temporary = path + ".XXXXXX";
    const int target = ::mkstemp(temporary.data());
    bool written = target >= 0;
    std::vector<std::uint8_t> buffer(1 << 16);
    for (std::uint64_t copied = 0; written && copied < m_imageSize;) {
        const std::size_t wanted = static_cast<std::size_t>(std::min<std::uint64_t>(buffer.size(), m_imageSize - copied));
        written = ReadAt(source, buffer.data(), wanted, copied) &&
                  ::write(target, buffer.data(), wanted) == static_cast<ssize_t>(wanted);
        copied += wanted;
    }
    std::vector<std::uint8_t> table;
    for (const CertificateEntry& entry : m_entries) {
        const auto length = static_cast<std::uint32_t>(kEntryHeaderSize + entry.payload.size());
        Put(table, &length, 4);
        Put(table, &entry.revision, 2);
        Put(table, &entry.type, 2);
        Put(table, &entry.tag, 8);
        Put(table, entry.payload.data(), entry.payload.size());
        table.resize(Padded(table.size()), 0);
    }
    if (!table.empty()) {
        const std::uint64_t size = table.size();
        Put(table, &size, 8);
        Put(table, kFooterMagic, 8);
    }
    written = written && ::write(target, table.data(), table.size()) == static_cast<ssize_t>(table.size()) &&
              ::fchmod(target, status.st_mode & 07777) == 0 && ::fsync(target) == 0;
    ::close(source);
    if (target >= 0)
        ::close(target);
    if (written && ::rename(temporary.c_str(), path.c_str()) == 0)
        return true;
    if (target >= 0)
        ::unlink(temporary.c_str());
    return false;
}

} // namespace plugins::certificate
