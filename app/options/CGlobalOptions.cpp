#include "app/options/CGlobalOptions.h"

#include "app/options/OptionCodec.h"
#include "app/options/OptionFolders.h"
#include "app/options/StartupEntry.h"
#include "platform/text/Case.h"

#include <algorithm>

namespace {

const OptionField kFields[] = {
    Field(u"RunInTray", 0).Kept(),
    Field(u"ShowTrayIcon", 0).Kept(),
    Field(u"ShowNewDeviceDlg", 1).Kept(),
    Field(u"AutoDetectInserts", 1).Kept(),
    Field(u"UseExceptionFilter", 1).Kept(),
    Field(u"ShowQuickStart", 1).Kept(),
    Field(u"ShowStartupWizard", 1).Kept(),
    Field(u"EnableOpenCL", 1).Kept(),
    Field(u"DBFile", OptionText()).Kept(),
    Field(u"DBFileHistory", OptionTexts()).Kept(),
    Field(u"ActionsPath", OptionText()).Kept(),
    Field(u"FileAssocsDoNotAskMeAgain", 0).Kept(),
    Field(u"FileAssocsOption", 0).Kept(),
};
static_assert(std::size(kFields) == CGlobalOptions::FieldCount);

bool IsBlank(char16_t c)
{
    return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n';
}

std::u16string Trimmed(const std::u16string& text)
{
    const auto first = std::find_if_not(text.begin(), text.end(), IsBlank);
    const auto last = std::find_if_not(text.rbegin(), text.rend(), IsBlank).base();
    return first < last ? std::u16string(first, last) : std::u16string();
}

} // namespace

CGlobalOptions::CGlobalOptions(std::u16string keyPath, std::filesystem::path program)
    : COptionsTemplate(std::move(keyPath), {std::begin(kFields), std::end(kFields)}), m_program(std::move(program))
{
}

std::u16string CGlobalOptions::GetDefaultDBFile()
{
    return InMakerFolder(u"Catalogs/90Kor/Default.dbin");
}

std::u16string CGlobalOptions::GetDefaultActionsPath()
{
    return InMakerFolder(u"Actions/V10");
}

std::u16string CGlobalOptions::GetMetadataPresetsPath()
{
    return InMakerFolder(u"MetadataPresets");
}

std::u16string CGlobalOptions::GetSavedSearchesPath()
{
    return InMakerFolder(u"SavedSearches/V20");
}

void CGlobalOptions::SetDBFile(const std::u16string& path)
{
    const std::u16string file = Trimmed(path);
    OptionTexts history = Texts(DBFileHistory);
    const auto same = std::find_if(history.begin(), history.end(),
                                   [&](const std::u16string& entry) { return text::CompareNoCase(entry, file) == 0; });
    if (same != history.end())
        history.erase(same);
    history.push_back(file);
    if (history.size() > kHistoryLength)
        history.erase(history.begin(), history.end() - kHistoryLength);
    SetValue(DBFile, file);
    SetValue(DBFileHistory, std::move(history));
}

void CGlobalOptions::LoadMore(const OptionKey&)
{
    if (GetDBFile().empty())
        SetValue(DBFile, GetDefaultDBFile());
    if (GetActionsPath().empty())
        SetValue(ActionsPath, GetDefaultActionsPath());
    if (Texts(DBFileHistory).size() > kHistoryLength) {
        const OptionTexts& history = Texts(DBFileHistory);
        SetValue(DBFileHistory, OptionTexts(history.end() - kHistoryLength, history.end()));
    }
    m_runOnStartup = m_storedRunOnStartup = StartupEntry::IsRegistered();
}

void CGlobalOptions::BeforeSave()
{
    if (Texts(DBFileHistory).empty())
        SetValue(DBFileHistory, OptionTexts{GetDBFile()});
}

bool CGlobalOptions::SaveMore(OptionKey& key)
{
    if (m_runOnStartup == m_storedRunOnStartup)
        return true;
    key.Stage(EncodeOption(u"RunOnStartup", int(m_runOnStartup)));
    const bool saved =
        key.Commit() && (m_runOnStartup ? StartupEntry::Register(m_program) : StartupEntry::Unregister());
    if (saved)
        m_storedRunOnStartup = m_runOnStartup;
    return saved;
}
