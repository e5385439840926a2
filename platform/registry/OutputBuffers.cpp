#include "platform/registry/OutputBuffers.h"

#include <algorithm>
#include <cstring>

namespace reg {

DWORD CopyName(std::u16string_view name, WCHAR* buffer, DWORD* chars)
{
    if (*chars < name.size() + 1)
        return ERROR_MORE_DATA;
    std::copy(name.begin(), name.end(), buffer);
    buffer[name.size()] = u'\0';
    *chars = static_cast<DWORD>(name.size());
    return ERROR_SUCCESS;
}

DWORD CopyData(const std::vector<BYTE>& bytes, BYTE* data, DWORD* dataBytes)
{
    if (!dataBytes)
        return data ? ERROR_INVALID_PARAMETER : ERROR_SUCCESS;
    const DWORD needed = static_cast<DWORD>(bytes.size());
    const bool fits = *dataBytes >= needed;
    *dataBytes = needed;
    if (!data)
        return ERROR_SUCCESS;
    if (!fits)
        return ERROR_MORE_DATA;
    if (needed != 0)
        std::memcpy(data, bytes.data(), needed);
    return ERROR_SUCCESS;
}

} // namespace reg
