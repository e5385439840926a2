#pragma once
// Fills the host record that every module receives, and answers modules'
// challenges with the host's keyed text hash.

#include "plugins/host/contract/AplHostRecord.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace plugins {

struct HostRecordSource {
    std::string makerName;   // UTF-8
    std::string productName; // UTF-8
    bool applicationFlag = false;
    bool quiet = false;
    APL_ApplicationCallback callback = nullptr;
};

// Writes the record in the order that leaves the uncovered bytes 4 to 83
// pseudo-random; the two trailing settings bytes other than quiet are left 0.
void FillHostRecord(APL_HostRecord& record, const HostRecordSource& source);

// The keyed hash: 0 for an empty text and for one longer than 80 bytes.
std::uint32_t KeyedTextHash(std::string_view text, std::uint32_t key);
// The host's answer function handed to modules; keyed by the maker name of the last filled record.
std::int32_t HostAnswer(const char* challenge);

} // namespace plugins
