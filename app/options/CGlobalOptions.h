#pragma once
// The settings of the main program that belong to the user rather than to one
// window set: tray and start-up behaviour, devices, the exception filter and
// OpenCL, the start-up dialogs, the current catalogue and the catalogues used
// before, the file-association answer, and the folders of metadata presets,
// saved searches and action scripts. One object serves the whole program.
//
// Starting with the session is not read from the group's key but from the
// session's start-up entry (StartupEntry), which Save keeps in step.

#include "app/options/COptionsTemplate.h"

#include <filesystem>

class CGlobalOptions : public COptionsTemplate {
public:
    enum Field : std::size_t {
        RunInTray,
        ShowTrayIcon,
        ShowNewDeviceDlg,
        AutoDetectInserts,
        UseExceptionFilter,
        ShowQuickStart,
        ShowStartupWizard,
        EnableOpenCL,
        DBFile,
        DBFileHistory,
        ActionsPath,
        FileAssocsDoNotAskMeAgain,
        FileAssocsOption,
        FieldCount
    };
    // Catalogues kept in the history, the newest last.
    static constexpr std::size_t kHistoryLength = 10;

    // `program`: the file the start-up entry starts.
    CGlobalOptions(std::u16string keyPath, std::filesystem::path program);

    bool GetRunOnStartup() const { return m_runOnStartup; }
    void SetRunOnStartup(bool run) { m_runOnStartup = run; }

    // Makes the path, trimmed, the current catalogue and the newest entry of
    // the history (an entry naming it in another letter case goes).
    void SetDBFile(const std::u16string& path);
    const std::u16string& GetDBFile() const { return Text(DBFile); }
    const std::u16string& GetActionsPath() const { return Text(ActionsPath); }
    void SetActionsPath(const std::u16string& path) { SetValue(ActionsPath, path); }
    // Writes the actions folder alone, at once.
    bool SaveActionsPath() { return SaveField(ActionsPath); }

    static std::u16string GetDefaultDBFile();
    static std::u16string GetDefaultActionsPath();
    static std::u16string GetMetadataPresetsPath();
    static std::u16string GetSavedSearchesPath();

protected:
    void LoadMore(const OptionKey& key) override;
    void BeforeSave() override;
    bool SaveMore(OptionKey& key) override;

private:
    std::filesystem::path m_program;
    bool m_runOnStartup = false;
    bool m_storedRunOnStartup = false;
};
