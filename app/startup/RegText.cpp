#include "app/startup/RegText.h"

namespace app {

std::u16string ReadRegText(const RegSettings& key, const WCHAR* name)
{
    DWORD bytes = 0;
    const std::unique_ptr<BYTE[]> data = key.ReadValueAlloc(name, &bytes);
    if (!data)
        return {};
    std::u16string text(reinterpret_cast<const char16_t*>(data.get()), bytes / sizeof(char16_t));
    if (const std::size_t end = text.find(u'\0'); end != std::u16string::npos)
        text.resize(end);
    return text;
}

} // namespace app
