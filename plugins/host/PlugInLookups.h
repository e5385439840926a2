#pragma once
// How the rest of the system finds a plug-in for a job: the decoder that opens a
// picture, the encoder or archiver of a format or extension. Every look-up works
// on a sorted copy of its kind's table, considers usable plug-ins with info and
// loads nothing unless the caller is about to use the plug-in.

#include "plugins/host/PlugInManager.h"

#include <optional>
#include <utility>
#include <vector>
#include <string>

namespace plugins {

class PlugInLookups {
public:
    explicit PlugInLookups(CPlugInManager& manager) : m_manager(manager) {}

    // The decoder that opened the source, or null. The image handle goes to
    // `image`, or is closed again at once when `image` is null. `namedSource` is
    // true for a source with a file name.
    ID_PlugIn* OpenImageWithDecoder(const ImageSource& source, ID_PlugIn* preferred, void** image, bool namedSource);

    ID_PlugIn* FindDecoderByFormatId(std::uint32_t formatId, int* index = nullptr) const;
    ID_PlugIn* FindDecoderByExtension(const std::string& extension, int* index = nullptr) const;
    bool IsExtensionDecodable(const std::string& extension) const;
    bool IsFileDecodable(const std::string& path) const;
    std::uint32_t GetFormatIdForExtension(const std::string& extension) const;
    std::uint32_t GetFormatIdForFile(const std::string& path) const;
    std::uint32_t GetFormatColor(std::uint32_t formatId) const;
    std::optional<std::string> GetFormatName(std::uint32_t formatId, bool longName) const;

    // The first encoder of the format that loads.
    IE_PlugIn* FindEncoderByFormatId(std::uint32_t formatId, int* index = nullptr) const;
    IE_PlugIn* FindEncoderByExtension(const std::string& extension, int* index = nullptr) const;
    std::optional<std::string> GetEncoderExtension(std::uint32_t formatId) const;

    // The archiver for an archive file, loaded: by its extension, or for a name
    // without one, the first that opens it. Null when none or its load fails.
    AM_PlugIn* FindArchiverForSource(const std::string& path) const;
    // The first camera plug-in with a device record of that name (at offset 4).
    DC_PlugIn* FindCameraPlugInByName(const std::string& name, int* index = nullptr) const;
    // The usable command plug-in of that file name.
    CX_PlugIn* FindCommandPlugInByFileName(const std::string& fileName) const;
    AM_PlugIn* FindArchiverByExtension(const std::string& extension, int* index = nullptr) const;
    bool IsArchiveExtension(const std::string& extension) const;
    bool IsArchiveFile(const std::string& path) const;

    // The open dialog's filter: one pair of display text and patterns ("*.jpg;*.jpe")
    // for every decoder format, sorted by short name, or with `perFormat` clear one
    // pair with every pattern.
    std::vector<std::pair<std::string, std::string>> BuildOpenFileFilter(bool perFormat) const;
    // The save dialog's formats ("JPG - JPEG pictures", "*.jpg") sorted by short
    // name; `selected` receives the position of the last one of `selectedId`
    // (0 when none). Flags: 2 lists DNG, 4 the RAW decoder's formats, 16 the own format.
    std::vector<std::pair<std::string, std::string>> BuildSaveFormatList(std::uint32_t selectedId, std::uint32_t flags,
                                                                         int& selected) const;
    // Every encoder, or all but the RAW decoder's and the DNG encoder's.
    std::vector<IE_PlugIn*> GetEncoderPlugIns(bool all) const;

    // The extension of a path: the text after its last dot in the file name; empty without.
    static std::string ExtensionOf(const std::string& path);

private:
    CPlugInManager& m_manager;
};

} // namespace plugins
