#include "plugins/host/PlugInQuarantine.h"

#include "core/settings/RegSettings.h"
#include "plugins/host/PlugInFileSelection.h"
#include "plugins/host/PlugInSettingsKeys.h"

#include <algorithm>

namespace plugins {

namespace {

bool IsFilePath(const std::string& path)
{
    return path.find('/') != std::string::npos;
}

} // namespace

PlugInQuarantine::PlugInQuarantine()
    : m_settings(std::make_unique<RegSettings>(HKEY_CURRENT_USER, kQuarantineKey))
{
    std::lock_guard lock(m_mutex);
    ReadLocked();
}

PlugInQuarantine::~PlugInQuarantine() = default;

void PlugInQuarantine::SetConfirm(Confirm confirm)
{
    std::lock_guard lock(m_mutex);
    m_confirm = std::move(confirm);
}

void PlugInQuarantine::Reload()
{
    std::lock_guard lock(m_mutex);
    m_settings = std::make_unique<RegSettings>(HKEY_CURRENT_USER, kQuarantineKey);
    ReadLocked();
}

void PlugInQuarantine::ReadLocked()
{
    m_enabled = m_settings->ReadDword(u"enable", 1) != 0;
    m_files.clear();
    DWORD size = 0;
    std::unique_ptr<BYTE[]> bytes = m_settings->ReadValueAlloc(u"quarantinedfiles", &size);
    if (!bytes)
        return;
    const char* text = reinterpret_cast<const char*>(bytes.get());
    std::size_t position = 0;
    while (position < size && text[position]) {
        const std::size_t length = strnlen(text + position, size - position);
        m_files.emplace_back(text + position, length);
        position += length + 1;
    }
}

void PlugInQuarantine::WriteLocked()
{
    std::string list;
    for (const std::string& file : m_files) {
        list += file;
        list.push_back('\0');
    }
    list.push_back('\0');
    m_settings->WriteBinary(u"quarantinedfiles", reinterpret_cast<const BYTE*>(list.data()),
                            static_cast<DWORD>(list.size()));
}

bool PlugInQuarantine::IsEnabled() const
{
    std::lock_guard lock(m_mutex);
    return m_enabled;
}

bool PlugInQuarantine::IsQuarantined(const std::string& path) const
{
    std::lock_guard lock(m_mutex);
    return m_enabled && IsFilePath(path) && std::find(m_files.begin(), m_files.end(), path) != m_files.end();
}

void PlugInQuarantine::RememberOpenImage(void* image, const std::string& path)
{
    if (!image || !IsFilePath(path))
        return;
    std::lock_guard lock(m_mutex);
    m_openImages.emplace(image, path);
}

void PlugInQuarantine::ForgetOpenImage(void* image)
{
    std::lock_guard lock(m_mutex);
    m_openImages.erase(image);
}

std::string PlugInQuarantine::PathOfImage(void* image) const
{
    std::lock_guard lock(m_mutex);
    const auto found = m_openImages.find(image);
    return found == m_openImages.end() ? std::string() : found->second;
}

bool PlugInQuarantine::OfferQuarantineForImage(const PlugIn& plugIn, void* image, bool unattended)
{
    if (!IsEnabled())
        return false;
    const std::string path = PathOfImage(image);
    return !path.empty() && OfferQuarantine(plugIn, path, unattended);
}

bool PlugInQuarantine::OfferQuarantine(const PlugIn&, const std::string& path, bool unattended)
{
    std::lock_guard lock(m_mutex);
    if (!m_enabled || path.empty())
        return false;
    if (!unattended && !(m_confirm && m_confirm(FileNameOf(path))))
        return false;
    ReadLocked();
    m_files.push_back(path);
    WriteLocked();
    return true;
}

std::vector<std::string> PlugInQuarantine::Files() const
{
    std::lock_guard lock(m_mutex);
    return m_files;
}

void PlugInQuarantine::Store(const std::vector<std::string>& files, bool enabled)
{
    std::lock_guard lock(m_mutex);
    m_files = files;
    m_enabled = enabled;
    WriteLocked();
    m_settings->WriteDword(u"enable", enabled ? 1 : 0);
}

} // namespace plugins
