#pragma once
// The message codes of the channel, one list per link direction. Both ends of
// a link take them from here, so a sender and its receiver cannot come to
// disagree. A number means something only on its own link: 1 is the main
// program's start towards the hub and the indexer's request to run.

#include "platform/types/WinTypes.h"

// The main program to the hub.
namespace MainToHub {
inline constexpr LONG kStarted = 1;
inline constexpr LONG kShuttingDown = 2;
inline constexpr LONG kOptionsChanged = 4;
} // namespace MainToHub

// The indexer's reports to the hub; the folder reports carry a folder record,
// the check result a check record.
namespace IndexerToHub {
inline constexpr LONG kStarted = 1; // asks to run; refused while the main program runs
inline constexpr LONG kExiting = 2;
inline constexpr LONG kMaxRunTimeReached = 3;
inline constexpr LONG kScanFinished = 5;
inline constexpr LONG kAlive = 7;
inline constexpr LONG kFolderUnusable = 9;
inline constexpr LONG kCheckResult = 14;
} // namespace IndexerToHub

// The hub's requests to the indexer.
namespace HubToIndexer {
inline constexpr LONG kStop = 6;
inline constexpr LONG kScanFolder = 8; // with a folder record
inline constexpr LONG kAcknowledge = 10;
inline constexpr LONG kCheckCatalogue = 13; // with a check record
} // namespace HubToIndexer
