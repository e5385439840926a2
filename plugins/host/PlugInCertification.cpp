#include "plugins/host/PlugInCertification.h"

#include "platform/diag/DebugOutput.h"
#include "plugins/certificate/PicCertificate.h"
#include "plugins/host/PlugIn.h"
#include "plugins/host/PlugInFileSelection.h"

#include <strings.h>

namespace plugins {

PlugInCertification::PlugInCertification(certificate::RsaPublicKeyRecord key, ExceptionList exceptions)
    : m_key(key), m_exceptions(std::move(exceptions))
{
}

CertificationResult PlugInCertification::Certify(const std::string& path, std::uint32_t state,
                                                 const std::vector<PlugIn*>& slots)
{
    CertificationResult result{state, false, false};
    if (m_exceptions.Contains(path)) {
        result.state = kCertTextUncertified;
    } else if (state & kCertAccepted) {
    } else if (state & kCertNotChecked) {
        result.state = CheckCertificate(path, slots, result.refused);
        result.checked = true;
    } else if (state & kCertRefused) {
        result.refused = true;
        return result;
    } else {
        return result;
    }
    ApplyCertificationText(slots, result.state, nullptr);
    return result;
}

std::uint32_t PlugInCertification::CheckCertificate(const std::string& path, const std::vector<PlugIn*>& slots,
                                                    bool& refuse)
{
    certificate::PicDocument document;
    if (certificate::LoadCertificate(m_key, path, document) != certificate::kPicOk) {
        OutputDebugStringA(("Plug-in certificate could not be loaded: " + path + "\n").c_str());
        refuse = true;
        return kCertRefused | kCertTextUncertified;
    }
    std::uint32_t verdict = Validate(path, slots, document);
    const std::string certification = document.certification.value_or("");
    if (verdict == kCertAccepted) {
        refuse = certification == "Uncertified" && m_refuseUncertified && m_refuseUncertified(path);
        if (refuse)
            verdict = kCertRefused;
    } else {
        OutputDebugStringA(("Plug-in certificate validation failed: " + path + "\n").c_str());
        refuse = true;
    }
    return verdict | (strcasecmp(certification.c_str(), "Certified") == 0 ? kCertTextCertified : kCertTextUncertified);
}

std::uint32_t PlugInCertification::Validate(const std::string& path, const std::vector<PlugIn*>& slots,
                                            const certificate::PicDocument& document) const
{
    if (!document.plugInName || !SameFileName(*document.plugInName, FileNameOf(path)))
        return kCertRefused;
    for (const PlugIn* plugIn : slots)
        if (!(document.types & plugIn->Kind().bit))
            return kCertRefused;
    if (document.certification != "Certified" && document.certification != "Uncertified")
        return kCertRefused;
    return certificate::CheckChecksum(document, path) == certificate::kPicOk ? kCertAccepted : kCertRefused;
}

void PlugInCertification::ApplyCertificationText(const std::vector<PlugIn*>& slots, std::uint32_t state,
                                                 const std::string* company)
{
    const char* text = (state & kCertTextUncertified) ? "Uncertified" : (state & kCertTextCertified) ? "Certified" : "";
    for (PlugIn* plugIn : slots)
        plugIn->SetCertificationTexts(text, company ? *company : plugIn->CompanyText());
}

} // namespace plugins
