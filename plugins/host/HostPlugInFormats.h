#pragma once
// The format look-ups of the catalogue's assets, answered by the plug-in host
// from the format records its plug-ins registered. Installing it is up to the
// program that owns the host; it must not outlive the host.

#include "plugins/host/PlugInFormats.h"
#include "plugins/host/PlugInLookups.h"

namespace plugins {

class HostPlugInFormats final : public IPlugInFormats {
public:
    explicit HostPlugInFormats(CPlugInManager& manager) : m_manager(manager), m_lookups(manager) {}

    int FormatIdFromExtension(const CString& path) const override;
    std::optional<DecoderPlugIn> FindDecoderByFormatId(int formatId, int* formatIndex) const override;
    std::optional<EncoderPlugIn> FindEncoderByExtension(const CString& extension) const override;
    bool IsArchiveExtension(const CString& path) const override;
    int GetFormatColor(int formatId) const override;
    // The host keeps no settings document for raw pictures: empty.
    CString GetDefaultDevelopSettings() const override;
    // The host's ignore-file-extension setting, the switch under which its
    // standard decoder is offered files of unlisted extensions.
    bool IsContentProbeEnabled() const override;

private:
    static DecoderPlugIn Describe(const ID_PlugIn& decoder);

    CPlugInManager& m_manager;
    PlugInLookups m_lookups;
};

} // namespace plugins
