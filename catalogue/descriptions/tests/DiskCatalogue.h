#pragma once
// A data manager that lists real folders into entries that remember their
// captions, for tests of the description import. Files named "*.lnk" hold the
// path of their target as text and are shortcuts to it.

#include "catalogue/assets/Asset.h"
#include "catalogue/data/DataManager.h"
#include "catalogue/entries/DirEntry.h"
#include "platform/text/Utf.h"

#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <string>

namespace descriptiontest {

class DiskCatalogue;

class CaptionedEntry final : public CDirEntry {
public:
    CaptionedEntry(DiskCatalogue& catalogue, std::string path) : CDirEntry(RefCountPtr<CAsset>(), nullptr, DirEntryRefCountPtr(), nullptr, nullptr), m_catalogue(catalogue), m_path(std::move(path)) {}

    void GetPath(CString* out, int) override { *out = CString(m_path.c_str()); }
    BOOL IsLink() override { return m_path.ends_with(".lnk"); }
    void GetLinkTarget(DirEntryRefCountPtr* out, int, int) override;
    LONG GetAssetID(int mode) override;
    BOOL SetCaption(const CString& text, int setterMode, int bNoCompare) override;

private:
    DiskCatalogue& m_catalogue;
    std::string m_path;
};

class DiskCatalogue final : public CDataManager {
public:
    int BrowsePath(const CString& path, CDirRefTable& out, bool quiet) override
    {
        const std::filesystem::path folder(text::ToUtf8(path.GetString()));
        {
            std::lock_guard lock(m_lock);
            m_listed.push_back(folder.string());
            m_quiet = m_quiet && quiet;
        }
        std::error_code error;
        std::filesystem::directory_iterator it(folder, error);
        if (error)
            return 0;
        for (const auto& item : it)
            if (item.is_regular_file())
                out.Append(Entry(item.path().string()));
        return 1;
    }

    DirEntryRefCountPtr Entry(const std::string& path) { return DirEntryRefCountPtr(new CaptionedEntry(*this, path)); }

    // Captions written anywhere but to the catalogue are marked.
    void SetCaption(const std::string& path, const std::string& caption, int setterMode)
    {
        std::lock_guard lock(m_lock);
        m_captions[path] = setterMode == 1 ? caption : "(not catalogued) " + caption;
    }
    void AddedToCatalogue(const std::string& path)
    {
        std::lock_guard lock(m_lock);
        m_added[path] += 1;
    }
    std::map<std::string, std::string> Captions() const
    {
        std::lock_guard lock(m_lock);
        return m_captions;
    }
    std::map<std::string, int> Added() const
    {
        std::lock_guard lock(m_lock);
        return m_added;
    }
    std::vector<std::string> Listed() const
    {
        std::lock_guard lock(m_lock);
        return m_listed;
    }
    bool OnlyQuiet() const
    {
        std::lock_guard lock(m_lock);
        return m_quiet;
    }

private:
    mutable std::mutex m_lock;
    std::map<std::string, std::string> m_captions;
    std::map<std::string, int> m_added;
    std::vector<std::string> m_listed;
    bool m_quiet = true;
};

inline void CaptionedEntry::GetLinkTarget(DirEntryRefCountPtr* out, int, int)
{
    std::ifstream link(m_path);
    std::string target;
    std::getline(link, target);
    *out = std::filesystem::exists(target) ? m_catalogue.Entry(target) : DirEntryRefCountPtr();
}

inline LONG CaptionedEntry::GetAssetID(int mode)
{
    if (mode == 2)
        m_catalogue.AddedToCatalogue(m_path);
    return 1;
}

inline BOOL CaptionedEntry::SetCaption(const CString& text, int setterMode, int)
{
    m_catalogue.SetCaption(m_path, text::ToUtf8(text.GetString()), setterMode);
    return TRUE;
}

} // namespace descriptiontest
