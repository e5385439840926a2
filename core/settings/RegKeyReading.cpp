#include "core/settings/RegKeyReading.h"

namespace regkey {
namespace {

// Far beyond any real name; it only stops the buffer from growing for ever
// should the store keep answering "more data".
constexpr std::size_t kNameCharsLimit = std::size_t{1} << 20;
constexpr int kRereadAttempts = 8;

std::vector<std::u16string> Names(HKEY key, bool subKeys)
{
    std::vector<std::u16string> names;
    std::u16string buffer(256, u'\0');
    DWORD index = 0;
    for (;;) {
        DWORD chars = static_cast<DWORD>(buffer.size());
        const LSTATUS status =
            subKeys ? RegEnumKeyExW(key, index, buffer.data(), &chars, nullptr, nullptr, nullptr, nullptr)
                    : RegEnumValueW(key, index, buffer.data(), &chars, nullptr, nullptr, nullptr, nullptr);
        if (status == static_cast<LSTATUS>(ERROR_MORE_DATA) && buffer.size() < kNameCharsLimit) {
            buffer.resize(buffer.size() * 2);
            continue;
        }
        if (status != ERROR_SUCCESS)
            return names;
        names.emplace_back(buffer.data(), chars);
        ++index;
    }
}

} // namespace

LSTATUS ReadWholeValue(HKEY key, const WCHAR* name, DWORD* type, std::vector<BYTE>& data)
{
    LSTATUS status = ERROR_SUCCESS;
    for (int attempt = 0; attempt < kRereadAttempts; ++attempt) {
        DWORD bytes = 0;
        status = RegQueryValueExW(key, name, nullptr, nullptr, nullptr, &bytes);
        if (status != ERROR_SUCCESS)
            return status;
        data.resize(bytes);
        // A zero-length value still needs a non-null buffer to be read rather than sized.
        BYTE spare = 0;
        status = RegQueryValueExW(key, name, nullptr, type, bytes ? data.data() : &spare, &bytes);
        if (status == ERROR_SUCCESS) {
            data.resize(bytes);
            return status;
        }
        if (status != static_cast<LSTATUS>(ERROR_MORE_DATA))
            return status;
    }
    return status;
}

std::vector<std::u16string> SubKeyNames(HKEY key)
{
    return Names(key, true);
}

std::vector<std::u16string> ValueNames(HKEY key)
{
    return Names(key, false);
}

} // namespace regkey
