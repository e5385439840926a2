#pragma once
// The certificate table of a plug-in file. ELF has no such table, so it is a
// trailer after the ELF image, which the loader never reads:
//   entries (each: u32 length = 16 + payload, u16 revision 0x0100, u16 type 2,
//            u64 tag, payload; padded to 8 bytes)
//   footer  (u64 size of all padded entries, 8 bytes "APLCTBL\0")
// Everything before the table is the image whose checksum a certificate carries,
// so adding or removing entries leaves it unchanged.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace plugins::certificate {

inline constexpr std::uint64_t kCertificateTag = 0xFFEEAABBull;

struct CertificateEntry {
    std::uint16_t revision = 0x0100;
    std::uint16_t type = 2;
    std::uint64_t tag = kCertificateTag;
    std::vector<std::uint8_t> payload;
};

class CertificateTable {
public:
    // Reads the table of the file; empty when the file cannot be opened. A file
    // without a table has none and its whole length as image.
    static std::optional<CertificateTable> Read(const std::string& path);

    std::uint64_t ImageSize() const { return m_imageSize; }
    const std::vector<CertificateEntry>& Entries() const { return m_entries; }
    // The first entry of type 2 with the certificate tag; null when none.
    const CertificateEntry* FindCertificate() const;

    void Add(CertificateEntry entry) { m_entries.push_back(std::move(entry)); }
    // Removes every entry with the certificate tag; returns how many.
    std::size_t RemoveCertificates();
    // Writes the image followed by the table through a new file in the same
    // folder that replaces the old one; false when that fails.
    bool Write(const std::string& path) const;

private:
    std::uint64_t m_imageSize = 0;
    std::vector<CertificateEntry> m_entries;
};

} // namespace plugins::certificate
