#include "platform/xbase/Engine.h"

#include "platform/xbase/Errors.h"
#include "platform/xbase/PageCache.h"

namespace xb {

std::string ErrorText(int code) {
    switch (code) {
    case kSuccess: return "success";
    case kBof: return "beginning of file";
    case kAfter: return "the key sought was not found; positioned on the next key";
    case kEof: return "end of file";
    case kUnique: return "the key already exists in a unique tag";
    case kLocked: return "a lock could not be obtained in time";
    case kNoTag: return "no such tag";
    case kErrCreate: return "the file could not be created";
    case kErrOpen: return "the file could not be opened";
    case kErrBusy: return "the file is open exclusively by another connection";
    case kErrRead: return "the file could not be read";
    case kErrWrite: return "the file could not be written";
    case kErrData: return "the file is not a valid table";
    case kErrField: return "unknown or invalid column";
    case kErrIndex: return "the index is damaged or out of date and must be rebuilt";
    case kErrMemo: return "the memo file is damaged or missing";
    case kErrExpr: return "invalid expression";
    case kErrReadOnly: return "the table is open read-only";
    case kErrInternal: return "internal engine failure";
    default: return "engine code " + std::to_string(code);
    }
}

void Engine::SetCacheSizeKiB(std::size_t kib) { PageCache::Instance().setBudget(kib * 1024); }

} // namespace xb
