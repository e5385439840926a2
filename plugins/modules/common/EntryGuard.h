#pragma once
// What every exported entry of our modules goes through: no exception leaves
// a module, and the codecs' failures become the module's own result codes
// (at or below APL_OWN_ERROR_FIRST), whose texts the GetError entries give.

#include "plugins/host/contract/AplCommon.h"
#include "plugins/modules/codecs/CodecError.h"

#include <cstdint>
#include <new>

namespace modules {

std::int32_t ResultCode(codecs::CodecStatus status);

// The text of one of our codes, cut to the capacity and always NUL-terminated;
// APL_FAILED for a code that is not ours or a buffer that cannot hold a byte.
std::int32_t ErrorText(std::int32_t code, char* text, std::int32_t capacity);

template <class Call>
std::int32_t Guarded(Call&& call) noexcept
{
    try {
        return call();
    } catch (const codecs::CodecError& error) {
        return ResultCode(error.Status());
    } catch (const std::bad_alloc&) {
        return ResultCode(codecs::CodecStatus::OutOfMemory);
    } catch (...) {
        return APL_FAILED;
    }
}

} // namespace modules
