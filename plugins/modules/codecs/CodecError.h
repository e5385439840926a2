#pragma once
// Why a codec gave up. Codecs throw CodecError from deep inside a library's
// callbacks; the module entries turn it into the contract's result codes, so
// no exception ever leaves a module.

#include <exception>

namespace codecs {

enum class CodecStatus {
    NotThisFormat, // the bytes belong to another format: the host tries the next module
    Truncated,     // the file ends before the picture does
    Corrupt,       // the bytes break the format's rules
    Unsupported,   // valid, but a variant we do not decode or encode
    BadRequest,    // a page, size or setting the picture cannot honour
    OutOfMemory,
    Cancelled,     // the progress callback asked to stop
    WriteFailed,   // the target could not be written
};

class CodecError : public std::exception {
public:
    explicit CodecError(CodecStatus status) : status_(status) {}
    CodecStatus Status() const { return status_; }
    const char* what() const noexcept override;

private:
    CodecStatus status_;
};

// Throws CodecError(status) unless the condition holds.
inline void Require(bool condition, CodecStatus status)
{
    if (!condition)
        throw CodecError(status);
}

} // namespace codecs
