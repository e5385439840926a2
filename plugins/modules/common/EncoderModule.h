#pragma once
// What an encoder module is made of: its name and its formats, each with the
// format record the host registers, its settings block (size and defaults),
// the pixel formats it takes and the codec that writes it. The encoder
// entries (EncoderEntries.cpp) are the same for every module; each module
// defines ThisEncoderModule().

#include "plugins/host/contract/AplEncoder.h"
#include "plugins/modules/codecs/CodecError.h"
#include "plugins/modules/codecs/MetadataBlocks.h"
#include "plugins/modules/codecs/encode/EncodeSource.h"

#include <cstring>
#include <memory>
#include <span>
#include <vector>

namespace modules {

// Pages written one after the other into one file (formats with several pages).
class PageSequence {
public:
    virtual ~PageSequence() = default;
    virtual void Add(const codecs::EncodeSource& source, const void* settings) = 0;
    virtual std::vector<std::uint8_t> Finish() = 0;
};

struct EncoderFormat {
    std::uint32_t settingsSize; // 0: no settings block
    // Fills a block of settingsSize bytes with the defaults.
    void (*defaults)(void* settings);
    std::span<const std::int32_t> pixelFormats;
    // Settings may be null (the defaults); throws CodecError on failure.
    std::vector<std::uint8_t> (*encode)(const codecs::EncodeSource& source, const void* settings,
                                        const codecs::MetadataBlocks& metadata);
    // Null for single-page formats.
    std::unique_ptr<PageSequence> (*startPages)();
    std::span<const APL_Guid> nativeKinds;
};

struct EncoderModule {
    const char* name;
    std::span<IEP_FormatInfo> records;
    std::span<const EncoderFormat> formats;
};

const EncoderModule& ThisEncoderModule();

// The settings when the caller passed none or a block of the format's own size;
// throws CodecError(BadRequest) for a block of another size.
template <class Settings>
Settings SettingsOr(const void* block, void (*defaults)(void*))
{
    Settings settings{};
    if (block == nullptr) {
        defaults(&settings);
        return settings;
    }
    IEP_SettingsHeader header;
    std::memcpy(&header, block, sizeof header);
    codecs::Require(header.length == sizeof settings, codecs::CodecStatus::BadRequest);
    std::memcpy(&settings, block, sizeof settings);
    return settings;
}

} // namespace modules
