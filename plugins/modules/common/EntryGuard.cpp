#include "plugins/modules/common/EntryGuard.h"

#include <algorithm>
#include <cstring>
#include <iterator>

namespace modules {

namespace {

using codecs::CodecStatus;

constexpr CodecStatus Statuses[] = {
    CodecStatus::NotThisFormat, CodecStatus::Truncated, CodecStatus::Corrupt,   CodecStatus::Unsupported,
    CodecStatus::BadRequest,    CodecStatus::OutOfMemory, CodecStatus::Cancelled, CodecStatus::WriteFailed,
};

} // namespace

std::int32_t ResultCode(CodecStatus status)
{
    return APL_OWN_ERROR_FIRST - std::int32_t(status);
}

std::int32_t ErrorText(std::int32_t code, char* text, std::int32_t capacity)
{
    const std::int32_t index = APL_OWN_ERROR_FIRST - code;
    if (index < 0 || index >= std::int32_t(std::size(Statuses)) || text == nullptr || capacity < 1)
        return APL_FAILED;
    const char* message = codecs::CodecError(Statuses[index]).what();
    const std::size_t length = std::min(std::strlen(message), std::size_t(capacity - 1));
    std::memcpy(text, message, length);
    text[length] = '\0';
    return APL_OK;
}

} // namespace modules
