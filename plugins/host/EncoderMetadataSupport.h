#pragma once
// Which metadata kinds the encoder of a file can write, asked before metadata
// is written into the file: by the file's extension, with camera-raw files in a
// TIFF container judged by the raw encoder, and optionally with a test that the
// file can be opened for writing.

#include "plugins/host/PlugInLookups.h"

#include <span>

namespace plugins {

class EncoderMetadataSupport {
public:
    EncoderMetadataSupport(CPlugInManager& manager, PlugInLookups& lookups) : m_manager(manager), m_lookups(lookups) {}

    // 1 answered (each answer 0 or 1), 0 when no encoder serves the file or the
    // write test fails. `special` tells that the encoder is the RAW decoder's or
    // the DNG encoder's file.
    int Query(const std::string& path, std::span<const APL_Guid> kinds, std::span<int> answers, bool native,
              bool writeTest, bool* special);
    // The same for EXIF, IPTC and the XMP packet.
    int GetEncoderMetadataSupport(const std::string& path, bool native, int& exif, int& iptc, int& xmp,
                                  bool* special, bool writeTest);
    bool EncoderLacksExifAndIptc(const std::string& path, bool* special);

    // Open for writing, waiting twice 100 ms for one of our own writers that holds the file.
    static bool CanOpenForWriting(const std::string& path);

private:
    IE_PlugIn* EncoderFor(const std::string& path, int& index);

    CPlugInManager& m_manager;
    PlugInLookups& m_lookups;
};

} // namespace plugins
