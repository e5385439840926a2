#pragma once
// Result codes of the catalogue's storage and table layers, as the interfaces
// above them pass them on.

namespace dbresult {

constexpr int kDone = 1013;
constexpr int kSystemError = 1014;     // the system's code and message are kept by the core
constexpr int kEngineError = 1015;     // the engine's number and description are kept by the core
constexpr int kExists = 1016;
constexpr int kNotFound = 1017;
constexpr int kInUse = 1018;
constexpr int kNoCatalog = 1019;
constexpr int kNotFolder = 1021;
constexpr int kOlder = 1022;
constexpr int kNewer = 1023;
constexpr int kNoThumbDefn = 1024;
constexpr int kDuplicateKey = 1025;
constexpr int kLocked = 1027;
constexpr int kBadArgument = 1030;
constexpr int kStale = 1031;
constexpr int kWrongMode = 1033;
constexpr int kNoEngine = 1036;
constexpr int kCatalogExists = 1037;
constexpr int kNoTag = 1039;
constexpr int kOptimizing = 1044;
constexpr int kMissingRow = 1057;
constexpr int kBusy = 1061;

} // namespace dbresult
