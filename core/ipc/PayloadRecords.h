#pragma once
// The payloads that the indexer and the hub exchange: a folder to scan (or
// scanned, or unusable) and a catalogue check request or result. Readers take
// only records of the exact shape; anything else is refused as a whole.

#include "platform/types/WinTypes.h"

#include <optional>
#include <vector>

// A folder as a shell item identifier list (items with 16-bit size prefixes,
// ended by a 16-bit zero), two flags and three times: n + 56 bytes.
struct FolderRecord {
    static constexpr std::size_t kFixedBytes = 56;

    std::vector<BYTE> itemList; // including its terminator
    DWORD rescan = 0;
    DWORD includeSubfolders = 0;
    SYSTEMTIME lastWriteTime{};
    SYSTEMTIME requestTime{};
    SYSTEMTIME thirdTime{};

    std::vector<BYTE> Serialize() const;
    // Nothing for fewer than 57 bytes or an item list whose sizes do not lead
    // exactly to its terminator at the end of the list.
    static std::optional<FolderRecord> Parse(const BYTE* data, std::size_t size);
};

// A catalogue check: exactly 40 bytes.
struct CheckRecord {
    static constexpr std::size_t kBytes = 40;

    SYSTEMTIME requestTime{};
    SYSTEMTIME checkTime{};
    LONG firstCount = 0;
    LONG secondCount = 0;

    std::vector<BYTE> Serialize() const;
    static std::optional<CheckRecord> Parse(const BYTE* data, std::size_t size);
};

// Whether `list` is a complete item identifier list: each item's size (which
// counts its own two bytes) leads to the next, and the zero terminator is the
// last two bytes.
bool IsWellFormedItemList(const BYTE* list, std::size_t size) noexcept;
