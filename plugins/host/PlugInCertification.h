#pragma once
// Certification of one plug-in file at registration: the state word kept in the
// file's general record decides whether its certificate is examined now, and
// every typed object of the file gets its status and company texts. In this
// system certification is informational and never keeps a file out when the
// program accepts uncertified plug-ins.

#include "plugins/certificate/RsaKeys.h"
#include "plugins/host/ExceptionList.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace plugins::certificate {
struct PicDocument;
}

namespace plugins {

class PlugIn;

// Certification state bits.
inline constexpr std::uint32_t kCertNotChecked = 1;
inline constexpr std::uint32_t kCertAccepted = 2;
inline constexpr std::uint32_t kCertRefused = 4;
inline constexpr std::uint32_t kCertTextUncertified = 32;
inline constexpr std::uint32_t kCertTextCertified = 64;

struct CertificationResult {
    std::uint32_t state = kCertNotChecked;
    bool refused = false;
    bool checked = false; // a certificate was examined, so the file's record must be rewritten
};

class PlugInCertification {
public:
    // Asked whether an uncertified but valid certificate should be refused.
    using RefuseUncertified = std::function<bool(const std::string& path)>;

    PlugInCertification(certificate::RsaPublicKeyRecord key, ExceptionList exceptions);
    void SetRefuseUncertified(RefuseUncertified ask) { m_refuseUncertified = std::move(ask); }

    // `slots` are the file's described objects.
    CertificationResult Certify(const std::string& path, std::uint32_t state, const std::vector<PlugIn*>& slots);
    // 2 when the certificate belongs to the file, covers its kinds and matches its bytes; else 4.
    std::uint32_t Validate(const std::string& path, const std::vector<PlugIn*>& slots,
                           const certificate::PicDocument& document) const;
    static void ApplyCertificationText(const std::vector<PlugIn*>& slots, std::uint32_t state,
                                       const std::string* company);

private:
    std::uint32_t CheckCertificate(const std::string& path, const std::vector<PlugIn*>& slots, bool& refuse);

    certificate::RsaPublicKeyRecord m_key;
    ExceptionList m_exceptions;
    RefuseUncertified m_refuseUncertified;
};

} // namespace plugins
