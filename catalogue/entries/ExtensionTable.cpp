#include "catalogue/entries/ExtensionTable.h"

#include "catalogue/assets/AssetPaths.h"
#include "core/shell/FileTypes.h"

CExtensionTable::CExtensionTable(bool showExtensions, RegisteredTest isRegistered)
    : m_showExtensions(showExtensions), m_isRegistered(isRegistered)
{
}

CExtensionTable& CExtensionTable::GetInstance()
{
    static CExtensionTable table(ShellShowsExtensions(), &IsRegisteredFileExtension);
    return table;
}

bool CExtensionTable::IsHiddenExtension(const CString& path)
{
    if (m_showExtensions)
        return false;
    CString extension = ExtensionOf(FileNameOf(path));
    extension.MakeLower();
    if (extension.IsEmpty() || extension == u"exe" || extension == u"dll")
        return false;
    std::lock_guard lock(m_lock);
    const auto [known, added] = m_known.try_emplace(std::u16string(extension.AsView()), false);
    if (added)
        known->second = m_isRegistered(extension.AsView());
    return known->second;
}

bool ShellShowsExtensions()
{
    return true;
}
