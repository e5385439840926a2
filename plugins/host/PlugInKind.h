#pragma once
// What the six kinds of plug-in object share in shape and differ in detail: the
// kind bit, the entry names in entry-table order with their requirements, the
// codes of the guarded call, how kind records are copied and cached.

#include <cstdint>
#include <span>
#include <string_view>

namespace plugins {

enum class EntryNeed : std::uint8_t { Optional, Required, OneOfPair };

struct EntryName {
    const char* name;
    EntryNeed need = EntryNeed::Optional;
};

// How the kind's records travel: decoder and archive records have strings and
// lists hanging from them; the others are copied as they are.
enum class RecordStyle : std::uint8_t { Format88, Encoder68, Camera52, Command276, Pane };

struct PlugInKind {
    std::uint32_t bit;
    const char* cacheKey;          // "IDP": entry prefix and info-cache subkey
    std::span<const EntryName> entries;
    std::int32_t missingCode;      // the guarded call's M
    std::int32_t failureCode;      // the guarded call's F
    std::uint16_t cacheVersion;
    RecordStyle style;

    // Position of `<prefix>_<suffix>` in the entry table; -1 when the kind has none.
    int EntryIndex(std::string_view suffix) const;
};

const PlugInKind& ArchiveKind();
const PlugInKind& CameraKind();
const PlugInKind& DecoderKind();
const PlugInKind& EncoderKind();
const PlugInKind& CommandKind();
const PlugInKind& PaneKind();

// The six kinds in the order registration tries them: archive, command, camera,
// decoder, encoder, pane.
std::span<const PlugInKind* const> RegistrationOrder();
// The kind of a kind bit; null for anything else.
const PlugInKind* KindOfBit(std::uint32_t bit);

} // namespace plugins
