#include "platform/xbase/Engine.h"

#include "platform/xbase/Errors.h"
#include "platform/xbase/PageCache.h"

#include <fcntl.h>
#include <unistd.h>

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

void Engine::SetCacheSizeKiB(std::size_t kib) {
    PageCache::Instance().setBudget(kib == 0 ? PageCache::kDefaultBudget : kib * 1024);
}

void Engine::setError(int code, std::string text) {
    errorCode_ = code;
    errorText_ = std::move(text);
    if (logFile.empty() || code == kSuccess)
        return;
    // One write per line with O_APPEND: lines of several connections and
    // processes never interleave. A log that cannot be written is no failure.
    const int fd = ::open(logFile.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0)
        return;
    const std::string line = std::to_string(code) + " " + errorText_ + "\n";
    [[maybe_unused]] const ssize_t written = ::write(fd, line.data(), line.size());
    ::close(fd);
}

} // namespace xb
