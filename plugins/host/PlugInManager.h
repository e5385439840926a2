#pragma once
// The one owner of every plug-in module of the process. At start-up it reads
// its settings, builds the set of plug-in folders, registers every plug-in file
// (from the information cache when the file is unchanged, else by loading it)
// and files one typed object per kind that the file serves. Everything else
// reaches plug-ins through it.

#include "plugins/host/AM_PlugIn.h"
#include "plugins/host/CX_PlugIn.h"
#include "plugins/host/DC_PlugIn.h"
#include "plugins/host/ID_PlugIn.h"
#include "plugins/host/IE_PlugIn.h"
#include "plugins/host/PX_PlugIn.h"
#include "plugins/certificate/RsaKeys.h"
#include "plugins/host/PlugInCertification.h"
#include "plugins/host/PlugInFileSelection.h"
#include "plugins/host/PlugInHost.h"
#include "plugins/host/PlugInQuarantine.h"

#include <array>
#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

class RegSettings;

namespace plugins {

struct PlugInAppInfo {
    std::string makerName = "Qel Systems";
    std::string productName;
    bool applicationFlag = false;
    bool quiet = true;
    bool doNotWriteCache = false;
    APL_ApplicationCallback callback = nullptr;
    // The folder of the program's files; its "PlugIns" folder is scanned.
    std::string programFolder;
    // Where a crash inside a plug-in call is journaled for the next start.
    std::string crashJournal;
    PlugInRoles roles;
    // The key that certificates and the exception list are checked with.
    certificate::RsaPublicKeyRecord certificateKey = certificate::BuiltInPublicKey();
};

class CPlugInManager final : public PlugInHost {
public:
    CPlugInManager();
    ~CPlugInManager() override;

    void Init(const PlugInAppInfo& info, bool acceptUncertified);
    void SetFileNameFilter(std::function<bool(const std::string&)> filter);
    void SetUnattended() { m_unattended = true; }
    void ClearUnattended() { m_unattended = false; }
    void SetHandleExceptions(bool handle) { m_hostRecord.handleExceptions = handle ? 1 : 0; }
    bool GetIgnoreFileExtension() const { return m_hostRecord.ignoreFileExtension != 0; }
    void SetIgnoreFileExtension(bool ignore);
    void SetCrashReporter(std::function<void(PlugIn&)> reporter);
    // Shows which file registration loads (never in quiet programs), and closes that window.
    void SetRegistrationWindow(std::function<void(const PlugIn&)> show, std::function<void()> close);
    void CloseRegistrationWindow();
    // Asked whether a valid certificate with the verdict "Uncertified" refuses its file.
    void SetRefuseUncertified(PlugInCertification::RefuseUncertified ask);

    // Adds an existing, trusted folder once; false otherwise.
    bool AddFolder(const std::string& folder);
    const std::vector<std::string>& Folders() const { return m_folders; }
    const std::string& HomeFolder() const { return m_homeFolder; }
    // The folder the plug-in dialogs start in; registration keeps scanning its own folders.
    void SetHomeFolder(const std::string& folder);
    const PlugInRoles& Roles() const { return m_roles; }

    // Registers every plug-in file of the folders; returns how many objects were filed.
    int ScanFolders(std::uint32_t kindMask);
    bool RegisterPlugInFile(std::uint32_t kindMask, const std::string& pathOrName);
    int PreloadPlugIn(const std::string& fileName);
    // Pairs of (old file name, new file name).
    void DisableSupersededPlugIns(const std::vector<std::pair<std::string, std::string>>& pairs);
    bool GetRawDecoderFolder(std::string& folder) const;
    void Shutdown();

    // Sorted copies of the tables, taken under their locks.
    std::vector<PlugIn*> PlugInsOfKind(std::uint32_t kindBit) const;
    std::vector<PlugIn*> AllPlugIns() const;
    std::vector<ID_PlugIn*> Decoders() const;
    std::vector<IE_PlugIn*> Encoders() const;
    std::vector<AM_PlugIn*> Archivers() const;
    std::vector<DC_PlugIn*> Cameras() const;
    std::vector<CX_PlugIn*> Commands() const;
    std::vector<PX_PlugIn*> Panes() const;
    // Re-sorts a kind's table after its order words changed.
    void SortKind(std::uint32_t kindBit);

    // PlugInHost
    const APL_HostRecord& HostRecord() const override { return m_hostRecord; }
    bool IsUnattended() const override { return m_unattended; }
    PlugInQuarantine& Quarantine() override { return *m_quarantine; }
    void SaveCachedInfoOfKinds(std::uint32_t mask) override;
    void ReportCrash(PlugIn& plugIn) override;

    bool IsStandardDecoderFile(const PlugIn& plugIn) const;
    bool IsRawDecoderFile(const PlugIn& plugIn) const;

private:
    struct Registration;
    static std::size_t TableIndex(std::uint32_t kindBit);
    std::unique_ptr<PlugIn> MakePlugIn(const PlugInKind& kind);
    RegSettings& CacheOf(const PlugInKind& kind);
    bool KindHasFile(const PlugInKind& kind, const std::string& fileName) const;
    std::string ResolvePlugInFile(const std::string& pathOrName) const;
    void ReadGeneralInfo(Registration& registration) const;
    bool WriteVersionFacts(Registration& registration);
    void File(std::unique_ptr<PlugIn> plugIn);
    void Renumber();
    void RecoverFromCrashJournal();

    APL_HostRecord m_hostRecord{};
    std::unique_ptr<RegSettings> m_settings;
    std::array<std::unique_ptr<RegSettings>, 6> m_caches;
    std::unique_ptr<PlugInQuarantine> m_quarantine;
    std::unique_ptr<PlugInCertification> m_certification;
    std::array<std::vector<std::unique_ptr<PlugIn>>, 6> m_tables;
    std::vector<PlugIn*> m_all;
    mutable std::array<std::mutex, 6> m_tableLocks;
    mutable std::mutex m_allLock;
    std::vector<std::string> m_folders;
    std::string m_homeFolder;
    std::string m_crashJournal;
    PlugInRoles m_roles;
    std::function<bool(const std::string&)> m_filter;
    std::function<void(PlugIn&)> m_crashReporter;
    std::function<void(const PlugIn&)> m_showRegistration;
    std::function<void()> m_closeRegistration;
    std::atomic<bool> m_unattended{false};
    bool m_acceptUncertified = false;
    bool m_doNotWriteCache = false;
    bool m_journalRead = false;
};

} // namespace plugins
