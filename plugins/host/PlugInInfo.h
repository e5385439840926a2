#pragma once
// The host's own copy of a module's self-description: the info record and its
// kind records with everything hanging from them, owned by the plug-in object,
// copied from the module right after its GetPlugInInfo entry answered or
// rebuilt from the information cache, and serialised into that cache.

#include "plugins/host/PlugInKind.h"
#include "plugins/host/contract/AplContract.h"

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace plugins {

// A decoder or archive format record with its strings in host memory.
struct FormatRecord {
    IDP_FormatInfo record{};         // pointers refer to the strings below
    std::vector<std::string> extensions;
    std::string text;                // empty: none
    std::vector<APL_Guid> kinds;     // decoders: the metadata kinds the format supports

    bool ListsExtension(std::string_view extension) const;
};

class PlugInInfo {
public:
    // Copies what `record` points at; null when the module's record is unusable.
    static std::unique_ptr<PlugInInfo> CopyFromModule(const PlugInKind& kind, const void* record);
    // Rebuilds the info from the cache blocks that follow the header; null when
    // a block is missing, too long or malformed.
    static std::unique_ptr<PlugInInfo> ParseBlocks(const PlugInKind& kind, std::span<const std::uint8_t> blocks);

    // Appends the info block and one block per kind record, each led by its 16-bit length.
    void AppendBlocks(std::vector<std::uint8_t>& out) const;

    std::string Name() const;
    // The plug-in's own flag word, which the host carries without reading it.
    std::uint32_t Flags() const;
    std::int32_t IconIndex() const;
    std::size_t RecordCount() const;

    std::span<const FormatRecord> Formats() const { return m_formats; }
    std::span<FormatRecord> Formats() { return m_formats; }
    // Encoder, camera, command and pane records as bytes.
    std::span<const std::vector<std::uint8_t>> RawRecords() const { return m_raw; }
    std::optional<IEP_FormatInfo> EncoderFormat(std::size_t index) const;

private:
    explicit PlugInInfo(const PlugInKind& kind) : m_kind(kind) {}
    std::size_t HeadSize() const;
    void LinkFormatPointers();
    void SetRecordCount(std::size_t count);

    const PlugInKind& m_kind;
    std::array<std::uint8_t, 64> m_head{}; // the first 56 bytes of the info record (64 for panes)
    std::vector<FormatRecord> m_formats;
    std::vector<std::vector<std::uint8_t>> m_raw;
};

} // namespace plugins
