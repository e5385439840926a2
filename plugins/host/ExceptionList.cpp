#include "plugins/host/ExceptionList.h"

#include "core/settings/RegSettings.h"
#include "plugins/host/PlugInFileSelection.h"

#include <algorithm>
#include <cstring>

namespace plugins {

bool ExceptionList::Load(const RegSettings& settings, const certificate::RsaPublicKeyRecord& key)
{
    DWORD size = 0;
    std::unique_ptr<BYTE[]> bytes = settings.ReadValueAlloc(u"EL", &size);
    if (!bytes)
        return false;
    std::vector<std::uint8_t> text;
    if (certificate::RsaPublicDecrypt(key, std::vector<std::uint8_t>(bytes.get(), bytes.get() + size), text) !=
        certificate::kRsaOk)
        return false;
    if (text.size() < 2)
        return true;
    const char* names = reinterpret_cast<const char*>(text.data());
    std::size_t position = 0;
    while (position < text.size() && names[position]) {
        const std::size_t length = strnlen(names + position, text.size() - position);
        m_names.emplace_back(names + position, length);
        position += length + 1;
    }
    return true;
}

bool ExceptionList::Contains(const std::string& path) const
{
    const std::string name = FileNameOf(path);
    return std::any_of(m_names.begin(), m_names.end(), [&](const std::string& listed) { return SameFileName(listed, name); });
}

} // namespace plugins
