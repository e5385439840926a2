#pragma once
// Picture files that made a decoder crash and that no decoder is asked to open
// again. The list lives in the settings store so that every program sees it;
// an addition re-reads it first, so additions of other processes survive.
// Open images are remembered by their handle so that a crash in a later call
// on the handle can name the file.

#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

class RegSettings;

namespace plugins {

class PlugIn;

class PlugInQuarantine {
public:
    // Asked before a file is added while someone is there to answer: true adds it.
    using Confirm = std::function<bool(const std::string& fileName)>;

    PlugInQuarantine();
    ~PlugInQuarantine();

    void SetConfirm(Confirm confirm);
    // Re-reads the list and the enable flag from the settings store.
    void Reload();

    bool IsEnabled() const;
    bool IsQuarantined(const std::string& path) const;
    void RememberOpenImage(void* image, const std::string& path);
    void ForgetOpenImage(void* image);
    // The path an open image was opened on; empty when the handle is unknown.
    std::string PathOfImage(void* image) const;

    bool OfferQuarantineForImage(const PlugIn& plugIn, void* image, bool unattended);
    bool OfferQuarantine(const PlugIn& plugIn, const std::string& path, bool unattended);

    // The list as the management dialog shows and edits it.
    std::vector<std::string> Files() const;
    // Writes the list and the enable flag (the dialog's OK).
    void Store(const std::vector<std::string>& files, bool enabled);

private:
    void ReadLocked();
    void WriteLocked();

    mutable std::mutex m_mutex;
    std::unique_ptr<RegSettings> m_settings;
    bool m_enabled = true;
    std::vector<std::string> m_files;
    std::unordered_map<void*, std::string> m_openImages;
    Confirm m_confirm;
};

} // namespace plugins
