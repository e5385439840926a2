#include "plugins/host/FileVersionInfo.h"

#include "plugins/host/contract/AplVersionNote.h"

#include <cstdio>
#include <cstring>
#include <elf.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace plugins {

namespace {

constexpr std::size_t kLargestNoteSection = 64 * 1024;

bool ReadAt(int fd, void* data, std::size_t size, std::uint64_t offset)
{
    auto* bytes = static_cast<char*>(data);
    while (size) {
        const ssize_t got = ::pread(fd, bytes, size, static_cast<off_t>(offset));
        if (got <= 0)
            return false;
        bytes += got;
        size -= static_cast<std::size_t>(got);
        offset += static_cast<std::uint64_t>(got);
    }
    return true;
}

std::size_t Align4(std::size_t size)
{
    return (size + 3) & ~std::size_t{3};
}

} // namespace

FileVersionInfo::FileVersionInfo(const std::string& path)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        m_status = kReadFailed;
        return;
    }
    ReadNote(fd);
    ::close(fd);
}

bool FileVersionInfo::ReadNote(int fd)
{
    struct stat status {};
    Elf64_Ehdr header{};
    if (::fstat(fd, &status) != 0 || !ReadAt(fd, &header, sizeof header, 0) ||
        std::memcmp(header.e_ident, ELFMAG, SELFMAG) != 0 || header.e_ident[EI_CLASS] != ELFCLASS64 ||
        header.e_ident[EI_DATA] != ELFDATA2LSB || header.e_shentsize != sizeof(Elf64_Shdr) ||
        header.e_shstrndx >= header.e_shnum) {
        m_status = kNoVersion;
        return false;
    }
    const auto fileSize = static_cast<std::uint64_t>(status.st_size);
    std::vector<Elf64_Shdr> sections(header.e_shnum);
    if (header.e_shoff > fileSize || sections.size() * sizeof(Elf64_Shdr) > fileSize - header.e_shoff ||
        !ReadAt(fd, sections.data(), sections.size() * sizeof(Elf64_Shdr), header.e_shoff)) {
        m_status = kReadFailed;
        return false;
    }
    const Elf64_Shdr& names = sections[header.e_shstrndx];
    if (names.sh_offset > fileSize || names.sh_size > fileSize - names.sh_offset ||
        names.sh_size > kLargestNoteSection) {
        m_status = kReadFailed;
        return false;
    }
    std::vector<char> nameTable(names.sh_size + 1, '\0');
    if (!ReadAt(fd, nameTable.data(), names.sh_size, names.sh_offset)) {
        m_status = kReadFailed;
        return false;
    }
    for (const Elf64_Shdr& section : sections) {
        if (section.sh_name >= names.sh_size ||
            std::strcmp(nameTable.data() + section.sh_name, APL_NOTE_SECTION) != 0)
            continue;
        if (section.sh_offset > fileSize || section.sh_size > fileSize - section.sh_offset ||
            section.sh_size > kLargestNoteSection)
            break;
        std::vector<std::uint8_t> notes(section.sh_size);
        if (!ReadAt(fd, notes.data(), notes.size(), section.sh_offset))
            break;
        std::size_t position = 0;
        while (notes.size() - position >= 12) {
            std::uint32_t nameSize = 0, descriptorSize = 0, type = 0;
            std::memcpy(&nameSize, &notes[position], 4);
            std::memcpy(&descriptorSize, &notes[position + 4], 4);
            std::memcpy(&type, &notes[position + 8], 4);
            const std::size_t name = position + 12;
            if (Align4(nameSize) > notes.size() - name)
                break;
            const std::size_t descriptor = name + Align4(nameSize);
            if (descriptorSize > notes.size() - descriptor)
                break;
            if (type == APL_NOTE_TYPE_VERSION && nameSize == sizeof APL_NOTE_NAME &&
                std::memcmp(&notes[name], APL_NOTE_NAME, nameSize) == 0 && descriptorSize >= 16) {
                ParseDescriptor({notes.begin() + static_cast<long>(descriptor),
                                 notes.begin() + static_cast<long>(descriptor + descriptorSize)});
                m_status = kReady;
                return true;
            }
            position = descriptor + Align4(descriptorSize);
        }
        break;
    }
    m_status = kNoVersion;
    return false;
}

void FileVersionInfo::ParseDescriptor(const std::vector<std::uint8_t>& descriptor)
{
    for (std::size_t i = 0; i < 4; ++i) {
        std::uint16_t part = 0;
        std::memcpy(&part, &descriptor[i * 2], 2);
        m_file[i] = part;
        std::memcpy(&part, &descriptor[8 + i * 2], 2);
        m_product[i] = part;
    }
    std::size_t position = 16;
    while (position < descriptor.size() && descriptor[position]) {
        const char* text = reinterpret_cast<const char*>(&descriptor[position]);
        const std::size_t length = strnlen(text, descriptor.size() - position);
        const std::string entry(text, length);
        if (const std::size_t equals = entry.find('='); equals != std::string::npos)
            m_strings.emplace_back(entry.substr(0, equals), entry.substr(equals + 1));
        position += length + 1;
    }
}

std::optional<std::array<std::uint32_t, 4>> FileVersionInfo::GetFileVersion() const
{
    return m_status == kReady ? std::optional(m_file) : std::nullopt;
}

std::optional<std::array<std::uint32_t, 4>> FileVersionInfo::GetProductVersion() const
{
    return m_status == kReady ? std::optional(m_product) : std::nullopt;
}

std::optional<std::string> FileVersionInfo::GetString(const std::string& key) const
{
    if (m_status != kReady)
        return std::nullopt;
    for (const auto& [name, value] : m_strings)
        if (name == key)
            return value;
    return std::nullopt;
}

std::string FileVersionInfo::FormatFileVersion() const
{
    char text[64];
    std::snprintf(text, sizeof text, "%u.%u.%u.%.4u", m_file[0], m_file[1], m_file[2], m_file[3]);
    return text;
}

int CompareFileVersions(const std::string& a, const std::string& b)
{
    const auto versionA = FileVersionInfo(a).GetFileVersion();
    const auto versionB = FileVersionInfo(b).GetFileVersion();
    if (!versionA || !versionB)
        return versionA ? 1 : versionB ? -1 : 0;
    for (std::size_t i = 0; i < 4; ++i)
        if ((*versionA)[i] != (*versionB)[i])
            return static_cast<int>((*versionA)[i]) - static_cast<int>((*versionB)[i]);
    return 0;
}

} // namespace plugins
