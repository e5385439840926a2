#pragma once
// Result codes of the engine. Zero and the small positive codes are outcomes a
// caller branches on (found, after, end of file); 20, 50 and 80 are the codes the
// catalogue maps to its own; negative codes are failures with a text kept by the
// engine object.

#include <stdexcept>
#include <string>

namespace xb {

constexpr int kSuccess = 0;
constexpr int kBof = 1;
constexpr int kAfter = 2;          // seek stopped on the next greater key
constexpr int kEof = 3;
constexpr int kUnique = 20;        // a unique tag already holds the key
constexpr int kLocked = 50;        // a lock could not be had within the lock wait
constexpr int kNoTag = 80;
constexpr int kErrCreate = -10;
constexpr int kErrOpen = -60;
constexpr int kErrBusy = -70;      // another connection holds the file exclusively
constexpr int kErrRead = -130;
constexpr int kErrWrite = -140;
constexpr int kErrData = -200;     // the file is not a table we can read
constexpr int kErrField = -210;
constexpr int kErrIndex = -310;    // the index needs a rebuild that cannot run now
constexpr int kErrMemo = -340;
constexpr int kErrExpr = -400;
constexpr int kErrReadOnly = -610;
constexpr int kErrInternal = -970;

// Thrown inside the engine; the public calls turn it into a code and a text.
class Error : public std::runtime_error {
public:
    Error(int code, const std::string& text) : std::runtime_error(text), code_(code) {}
    int code() const noexcept { return code_; }

private:
    int code_;
};

} // namespace xb
