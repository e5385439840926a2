#pragma once
// Loading, checking and making plug-in certificates. A certificate is
// informational: it tells who certified a module and whether the file is the one
// certified, but it proves nothing about the code; a module runs only because
// the user installed it into the plug-in folder.

#include "plugins/certificate/PicDocument.h"
#include "plugins/certificate/RsaKeys.h"

#include <string>

namespace plugins::certificate {

// Result codes.
enum PicResult : int {
    kPicOk = 0,
    kPicCannotOpen = 1,
    kPicCannotDecode = 2,
    kPicSigningFailed = 3,
    kPicChecksumDiffers = 6,
    kPicByteCountDiffers = 7,
    kPicNoCertificate = 8,
    kPicCannotWrite = 11,
    kPicUnreadable = 14,
};

// The checksum of the file's image (everything before its certificate table) and
// the number of bytes checksummed; kPicCannotOpen when the file cannot be read.
int ComputeFileCrc(const std::string& path, std::uint32_t& crc, std::uint64_t& bytes);

// Reads and decodes the file's certificate with `key`.
int LoadCertificate(const RsaPublicKeyRecord& key, const std::string& path, PicDocument& document);
// Compares the document's hash with the file.
int CheckChecksum(const PicDocument& document, const std::string& path);

// Sets the hash (when asked) and the plug-in name from the file, signs the
// document and writes it as the file's only certificate.
int CertifyFile(const RsaPrivateKey& key, PicDocument& document, const std::string& path, bool checksum);
// Removes every certificate of the file.
int RemoveCertificate(const std::string& path);

} // namespace plugins::certificate
