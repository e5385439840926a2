#pragma once
// What a decoder module is made of: its name and its formats, each with the
// format record the host registers, a quick test of the first bytes and the
// codec that opens the file. The decoder entries (DecoderEntries.cpp) are the
// same for every module; each module defines ThisDecoderModule().

#include "plugins/host/contract/AplDecoder.h"
#include "plugins/modules/codecs/PictureDecoder.h"

#include <memory>
#include <span>

namespace modules {

struct DecoderFormat {
    // Answers quickly whether the bytes are of this format (the host tries several modules).
    bool (*probe)(std::span<const std::uint8_t> data);
    std::unique_ptr<codecs::PictureDecoder> (*open)(std::span<const std::uint8_t> data);
    // The metadata kinds that pictures of the format may carry.
    std::span<const APL_Guid> kinds;
};

struct DecoderModule {
    const char* name;
    // Parallel tables: the records are handed to the host as one array.
    std::span<IDP_FormatInfo> records;
    std::span<const DecoderFormat> formats;
};

const DecoderModule& ThisDecoderModule();

template <class Decoder>
std::unique_ptr<codecs::PictureDecoder> Open(std::span<const std::uint8_t> data)
{
    return std::make_unique<Decoder>(data);
}

// The kinds of metadata the picture carries, from the list the format may carry.
std::vector<APL_Guid> KindsPresent(const codecs::MetadataBlocks& metadata, std::span<const APL_Guid> possible);

} // namespace modules
