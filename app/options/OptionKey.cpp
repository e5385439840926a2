#include "app/options/OptionKey.h"

namespace {

constexpr REGSAM kWriteAccess = KEY_READ | KEY_CREATE_SUB_KEY | KEY_SET_VALUE;

} // namespace

OptionKey::OptionKey(const std::u16string& path) : OptionKey(HKEY_CURRENT_USER, path) {}

OptionKey::OptionKey(const OptionKey& parent, const std::u16string& name) : OptionKey(parent.m_key, name) {}

OptionKey::OptionKey(HKEY parent, const std::u16string& path)
{
    if (parent == nullptr)
        return;
    m_writable = RegCreateKeyExW(parent, path.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE, kWriteAccess, nullptr,
                                 &m_key, nullptr) == ERROR_SUCCESS;
    if (!m_writable && RegOpenKeyExW(parent, path.c_str(), 0, KEY_READ, &m_key) != ERROR_SUCCESS)
        m_key = nullptr;
}

OptionKey::~OptionKey()
{
    if (m_key != nullptr)
        RegCloseKey(m_key);
}

const reg::RegValue* OptionKey::Find(std::u16string_view name) const
{
    if (!m_read) {
        m_read = true;
        if (m_key == nullptr || RegReadKeyValues(m_key, m_values) != ERROR_SUCCESS)
            m_values.Clear();
    }
    return m_values.Find(name);
}

std::vector<std::u16string> OptionKey::SubKeyNames() const
{
    std::vector<std::u16string> names;
    for (DWORD index = 0; m_key != nullptr; ++index) {
        WCHAR name[256];
        DWORD chars = 256;
        if (RegEnumKeyExW(m_key, index, name, &chars, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS)
            break;
        names.emplace_back(name, chars);
    }
    return names;
}

void OptionKey::Stage(reg::RegValue value)
{
    m_staged.push_back(std::move(value));
}

bool OptionKey::Commit()
{
    if (m_staged.empty())
        return true;
    const bool written = m_writable && RegSetKeyValues(m_key, m_staged) == ERROR_SUCCESS;
    m_staged.clear();
    m_read = false;
    return written;
}

bool OptionKey::DeleteValue(const std::u16string& name)
{
    if (!m_writable)
        return false;
    m_read = false;
    const LSTATUS status = RegDeleteValueW(m_key, name.c_str());
    return status == ERROR_SUCCESS || status == ERROR_FILE_NOT_FOUND;
}

bool OptionKey::DeleteSubKey(const std::u16string& name)
{
    if (!m_writable)
        return false;
    const LSTATUS status = RegDeleteTreeW(m_key, name.c_str());
    return status == ERROR_SUCCESS || status == ERROR_FILE_NOT_FOUND;
}
