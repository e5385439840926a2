#pragma once
// One message of the channel between the programs: a header of five
// little-endian 32-bit words (sender's number, code, status, stamp, payload
// length) followed by the payload. A reply repeats the request's code and
// stamp and carries the replier's number and a status.

#include "platform/types/WinTypes.h"

#include <optional>
#include <vector>

// Reply statuses.
inline constexpr LONG kMessageNotHandled = 0;
inline constexpr LONG kMessageHandled = 1;
inline constexpr LONG kMessageRefused = 2;

struct ProcessMessage {
    static constexpr std::size_t kHeaderBytes = 20;

    LONG sender = 0;
    LONG code = 0;
    LONG status = 0;
    LONG stamp = 0;
    std::vector<BYTE> payload;

    // The block of exactly 20 + payload bytes.
    std::vector<BYTE> Serialize() const;
    // Nothing unless the block is exactly a header and the payload it announces.
    static std::optional<ProcessMessage> Parse(const BYTE* block, std::size_t size);
    // The reply to this request: own number, this code and stamp, no payload.
    ProcessMessage ReplyFrom(LONG replier, LONG replyStatus) const;
};

// Distinguishes one try from the previous ones: the UTC second in the low 16
// bits, the millisecond in the high 16 bits.
LONG MakeMessageStamp(const SYSTEMTIME& utc) noexcept;
LONG MakeMessageStamp();
