#include "plugins/host/HostPlugInFormats.h"

#include "platform/text/Utf.h"

namespace plugins {

namespace {

std::string Narrow(const CString& text)
{
    return text::ToUtf8(text.AsView());
}

} // namespace

int HostPlugInFormats::FormatIdFromExtension(const CString& path) const
{
    return static_cast<int>(m_lookups.GetFormatIdForFile(Narrow(path)));
}

std::optional<DecoderPlugIn> HostPlugInFormats::FindDecoderByFormatId(int formatId, int* formatIndex) const
{
    const ID_PlugIn* decoder = m_lookups.FindDecoderByFormatId(static_cast<std::uint32_t>(formatId), formatIndex);
    if (!decoder)
        return std::nullopt;
    return Describe(*decoder);
}

std::optional<EncoderPlugIn> HostPlugInFormats::FindEncoderByExtension(const CString& extension) const
{
    const IE_PlugIn* encoder = m_lookups.FindEncoderByExtension(Narrow(extension));
    if (!encoder)
        return std::nullopt;
    return EncoderPlugIn{encoder->Info()->Flags()};
}

bool HostPlugInFormats::IsArchiveExtension(const CString& path) const
{
    return m_lookups.IsArchiveFile(Narrow(path));
}

int HostPlugInFormats::GetFormatColor(int formatId) const
{
    // "No colour" is all bits set, which reads as -1.
    return static_cast<int>(m_lookups.GetFormatColor(static_cast<std::uint32_t>(formatId)));
}

CString HostPlugInFormats::GetDefaultDevelopSettings() const
{
    return CString();
}

bool HostPlugInFormats::IsContentProbeEnabled() const
{
    return m_manager.GetIgnoreFileExtension();
}

DecoderPlugIn HostPlugInFormats::Describe(const ID_PlugIn& decoder)
{
    DecoderPlugIn described{decoder.Info()->Flags(), {}};
    for (const FormatRecord& format : decoder.Info()->Formats())
        described.formats.push_back(PlugInFormat{static_cast<int>(format.record.formatId), format.record.capabilities,
                                                 CString(format.record.description)});
    return described;
}

} // namespace plugins
