#pragma once
// The plug-in host's format look-ups, as the catalogue's assets ask them: the
// format a file extension belongs to, the decoder and encoder plug-ins of a
// format, archive extensions and format colours. One host serves the process;
// it is installed at start-up before the first look-up and lives until exit.
// Plug-ins are described by value: a copy stays good whatever the host does
// with the plug-in afterwards.

#include "platform/text/CString.h"
#include "platform/types/WinTypes.h"

#include <optional>
#include <vector>

// One entry of a decoder's format list.
struct PlugInFormat {
    static constexpr DWORD kRawCamera = 0x20;

    int formatId = 0;
    DWORD flags = 0;
    CString description;
};

struct DecoderPlugIn {
    DWORD flags = 0;
    std::vector<PlugInFormat> formats;
};

struct EncoderPlugIn {
    DWORD flags = 0;
};

class IPlugInFormats {
public:
    virtual ~IPlugInFormats() = default;

    // Null until the host is installed.
    static IPlugInFormats* GetInstance() noexcept;
    static void SetInstance(IPlugInFormats* formats) noexcept;

    // The format code of the path's extension, case ignored; 1 when the path
    // has no extension or no decoder declares it.
    virtual int FormatIdFromExtension(const CString& path) const = 0;
    // The first usable decoder of the format, and the index of that format in
    // its list; none when no decoder has it.
    virtual std::optional<DecoderPlugIn> FindDecoderByFormatId(int formatId, int* formatIndex) const = 0;
    // None when no encoder declares the extension.
    virtual std::optional<EncoderPlugIn> FindEncoderByExtension(const CString& extension) const = 0;
    virtual bool IsArchiveExtension(const CString& path) const = 0;
    // -1 when no decoder gives the format a colour.
    virtual int GetFormatColor(int formatId) const = 0;
    // The development settings a raw picture starts from.
    virtual CString GetDefaultDevelopSettings() const = 0;
    // Whether files whose extension names no picture format are opened to look.
    virtual bool IsContentProbeEnabled() const = 0;
};

// The first usable decoder of the format that the path's extension names, and
// that format's entry in its list; nothing without formats or such a decoder.
struct DecoderFormat {
    DWORD plugInFlags = 0;
    PlugInFormat format;
};
std::optional<DecoderFormat> FindDecoderFormat(const IPlugInFormats* formats, const CString& path);
