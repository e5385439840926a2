#include "plugins/certificate/PicCertificate.h"

#include "plugins/certificate/CertificateTable.h"
#include "plugins/certificate/CrcRegister.h"

#include <algorithm>
#include <fcntl.h>
#include <unistd.h>

namespace plugins::certificate {

int ComputeFileCrc(const std::string& path, std::uint32_t& crc, std::uint64_t& bytes)
{
    const std::optional<CertificateTable> table = CertificateTable::Read(path);
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (!table || fd < 0) {
        if (fd >= 0)
            ::close(fd);
        return kPicCannotOpen;
    }
    CrcRegister crcRegister;
    std::vector<std::uint8_t> buffer(1 << 16);
    bytes = 0;
    while (bytes < table->ImageSize()) {
        const auto wanted = static_cast<std::size_t>(std::min<std::uint64_t>(buffer.size(), table->ImageSize() - bytes));
        const ssize_t got = ::pread(fd, buffer.data(), wanted, static_cast<off_t>(bytes));
        if (got <= 0)
            break;
        crcRegister.Add(buffer.data(), static_cast<std::size_t>(got));
        bytes += static_cast<std::uint64_t>(got);
    }
    ::close(fd);
    crc = crcRegister.Value();
    return bytes == table->ImageSize() ? kPicOk : kPicChecksumDiffers;
}

int LoadCertificate(const RsaPublicKeyRecord& key, const std::string& path, PicDocument& document)
{
    const std::optional<CertificateTable> table = CertificateTable::Read(path);
    if (!table)
        return kPicCannotOpen;
    const CertificateEntry* entry = table->FindCertificate();
    if (!entry)
        return kPicNoCertificate;
    std::vector<std::uint8_t> text;
    if (RsaPublicDecrypt(key, entry->payload, text) != kRsaOk)
        return kPicCannotDecode;
    std::optional<PicDocument> read = PicDocument::Read(std::string(text.begin(), text.end()));
    if (!read)
        return kPicUnreadable;
    document = std::move(*read);
    return kPicOk;
}

int CheckChecksum(const PicDocument& document, const std::string& path)
{
    std::uint32_t crc = 0;
    std::uint64_t bytes = 0;
    if (const int result = ComputeFileCrc(path, crc, bytes); result != kPicOk)
        return result;
    if (!document.hash || !document.hash->value)
        return kPicChecksumDiffers;
    const std::optional<std::uint32_t> expected = CrcRegister::FromText(*document.hash->value);
    if (!expected || *expected != crc)
        return kPicChecksumDiffers;
    return static_cast<std::uint64_t>(document.hash->bytesHashed) == bytes ? kPicOk : kPicByteCountDiffers;
}

int CertifyFile(const RsaPrivateKey& key, PicDocument& document, const std::string& path, bool checksum)
{
    if (checksum) {
        std::uint32_t crc = 0;
        std::uint64_t bytes = 0;
        if (const int result = ComputeFileCrc(path, crc, bytes); result != kPicOk)
            return result;
        document.hash = PicHash{static_cast<std::int64_t>(bytes), "CRC32", CrcRegister::TextOf(crc)};
    }
    const std::size_t slash = path.rfind('/');
    document.plugInName = slash == std::string::npos ? path : path.substr(slash + 1);
    const std::string text = document.Write();
    CertificateEntry entry;
    if (key.Encrypt(std::vector<std::uint8_t>(text.begin(), text.end()), entry.payload) != kRsaOk)
        return kPicSigningFailed;
    std::optional<CertificateTable> table = CertificateTable::Read(path);
    if (!table)
        return kPicCannotOpen;
    table->RemoveCertificates();
    table->Add(std::move(entry));
    return table->Write(path) ? kPicOk : kPicCannotWrite;
}

int RemoveCertificate(const std::string& path)
{
    std::optional<CertificateTable> table = CertificateTable::Read(path);
    if (!table)
        return kPicCannotOpen;
    if (table->RemoveCertificates() == 0)
        return kPicOk;
    return table->Write(path) ? kPicOk : kPicCannotWrite;
}

} // namespace plugins::certificate
