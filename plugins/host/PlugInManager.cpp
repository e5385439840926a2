#include "plugins/host/PlugInManager.h"

#include "core/settings/RegSettings.h"
#include "platform/diag/DebugOutput.h"
#include "platform/text/Utf.h"
#include "plugins/host/CrashJournal.h"
#include "plugins/host/FileVersionInfo.h"
#include "plugins/host/HostRecordFiller.h"
#include "plugins/host/OptionalComponents.h"
#include "plugins/host/PlugInGeneralInfo.h"
#include "plugins/host/PlugInSettingsKeys.h"

#include <algorithm>
#include <cctype>
#include <climits>
#include <cstring>
#include <map>
#include <sys/stat.h>

namespace plugins {

namespace {

constexpr std::size_t kLongestFolder = 260;
constexpr const char* kUnknownCompany = "Unknown company";
constexpr std::uint32_t kStateNotChecked = 1;

APL_FileTime FileTimeOf(const struct stat& status)
{
    // 100 ns intervals between 1601-01-01 and 1970-01-01.
    constexpr std::uint64_t kEpochOffset = 116444736000000000ull;
    const std::uint64_t ticks = kEpochOffset + static_cast<std::uint64_t>(status.st_mtim.tv_sec) * 10000000ull +
                                static_cast<std::uint64_t>(status.st_mtim.tv_nsec) / 100;
    return {static_cast<std::uint32_t>(ticks), static_cast<std::uint32_t>(ticks >> 32)};
}

bool ReadByteSetting(const RegSettings& settings, const WCHAR* name, bool fallback)
{
    BYTE value = 0;
    DWORD size = 1;
    DWORD type = 0;
    DWORD whole = 0;
    if (settings.QueryValue(name, &type, nullptr, &whole) != 0 || whole != 1 ||
        settings.QueryValue(name, &value, &size) != 0)
        return fallback;
    return value != 0;
}

void SortedInsert(std::vector<std::unique_ptr<PlugIn>>& table, std::unique_ptr<PlugIn> plugIn)
{
    table.push_back(std::move(plugIn));
    for (std::size_t i = table.size() - 1; i > 0 && table[i]->SortsBefore(*table[i - 1]); --i)
        std::swap(table[i], table[i - 1]);
}

template <class Typed>
std::vector<Typed*> CastAll(const std::vector<PlugIn*>& plugIns)
{
    std::vector<Typed*> typed;
    typed.reserve(plugIns.size());
    for (PlugIn* plugIn : plugIns)
        typed.push_back(static_cast<Typed*>(plugIn));
    return typed;
}

} // namespace

struct CPlugInManager::Registration {
    std::string path;
    std::string fileName;
    APL_FileTime time{};
    std::uint64_t size = 0;
    std::uint32_t state = kStateNotChecked;
    std::string company = kUnknownCompany;
    std::uint32_t kindMask = 0;
    bool updated = false;
};

CPlugInManager::CPlugInManager() = default;

CPlugInManager::~CPlugInManager()
{
    Shutdown();
}

std::size_t CPlugInManager::TableIndex(std::uint32_t kindBit)
{
    std::size_t index = 0;
    while (kindBit > 1) {
        kindBit >>= 1;
        ++index;
    }
    return index;
}

void CPlugInManager::Init(const PlugInAppInfo& info, bool acceptUncertified)
{
    m_acceptUncertified = acceptUncertified;
    m_doNotWriteCache = info.doNotWriteCache;
    m_roles = info.roles;
    FillHostRecord(m_hostRecord, {info.makerName, info.productName, info.applicationFlag, info.quiet, info.callback});
    m_settings = std::make_unique<RegSettings>(HKEY_CURRENT_USER, kSettingsKey);
    for (const PlugInKind* kind : RegistrationOrder()) {
        const std::u16string subKey = std::u16string(kInfoCacheSubKeyPrefix) + text::ToUtf16(kind->cacheKey);
        m_caches[TableIndex(kind->bit)] = std::make_unique<RegSettings>(*m_settings, subKey.c_str());
    }
    m_quarantine = std::make_unique<PlugInQuarantine>();
    ExceptionList exceptions;
    exceptions.Load(*m_settings, info.certificateKey);
    m_certification = std::make_unique<PlugInCertification>(info.certificateKey, std::move(exceptions));
    m_hostRecord.handleExceptions = ReadByteSetting(*m_settings, u"HandleExceptions", true) ? 1 : 0;
    m_hostRecord.ignoreFileExtension = ReadByteSetting(*m_settings, u"IgnoreFileExtension", false) ? 1 : 0;

    m_homeFolder = info.programFolder;
    WCHAR home[kLongestFolder + 1] = {};
    DWORD homeSize = sizeof home - sizeof(WCHAR);
    if (m_settings->QueryValue(u"PIFolderV2", reinterpret_cast<BYTE*>(home), &homeSize) == 0)
        m_homeFolder = text::ToUtf8(home);
    if (!m_homeFolder.empty() && m_homeFolder.back() != '/')
        m_homeFolder += '/';
    AddFolder(info.programFolder + "/PlugIns");

    m_crashJournal = info.crashJournal;
    m_journalRead = false;
}

void CPlugInManager::SetFileNameFilter(std::function<bool(const std::string&)> filter)
{
    m_filter = std::move(filter);
}

void CPlugInManager::SetIgnoreFileExtension(bool ignore)
{
    m_hostRecord.ignoreFileExtension = ignore ? 1 : 0;
    const BYTE value = ignore ? 1 : 0;
    m_settings->WriteBinary(u"IgnoreFileExtension", &value, 1);
}

void CPlugInManager::SetHomeFolder(const std::string& folder)
{
    m_homeFolder = folder;
    if (!m_homeFolder.empty() && m_homeFolder.back() != '/')
        m_homeFolder += '/';
    m_settings->WriteString(u"PIFolderV2", text::ToUtf16(m_homeFolder).c_str());
}

void CPlugInManager::SetRegistrationWindow(std::function<void(const PlugIn&)> show, std::function<void()> close)
{
    m_showRegistration = std::move(show);
    m_closeRegistration = std::move(close);
}

void CPlugInManager::CloseRegistrationWindow()
{
    if (m_closeRegistration)
        m_closeRegistration();
}

void CPlugInManager::SetRefuseUncertified(PlugInCertification::RefuseUncertified ask)
{
    m_certification->SetRefuseUncertified(std::move(ask));
}

void CPlugInManager::SetCrashReporter(std::function<void(PlugIn&)> reporter)
{
    m_crashReporter = std::move(reporter);
}

bool CPlugInManager::AddFolder(const std::string& folder)
{
    char resolved[PATH_MAX];
    if (!::realpath(folder.c_str(), resolved) || std::strlen(resolved) >= kLongestFolder)
        return false;
    struct stat status {};
    if (::stat(resolved, &status) != 0 || !S_ISDIR(status.st_mode) || !IsTrustedPlugInPath(resolved))
        return false;
    if (std::find(m_folders.begin(), m_folders.end(), resolved) != m_folders.end())
        return false;
    m_folders.emplace_back(resolved);
    std::sort(m_folders.begin(), m_folders.end());
    return true;
}

int CPlugInManager::ScanFolders(std::uint32_t kindMask)
{
    const std::size_t before = AllPlugIns().size();
    std::map<std::string, std::string> newest;
    CollectNewestPlugInFiles(m_folders, newest, "*.apl");
    for (const auto& [name, path] : newest)
        RegisterPlugInFile(kindMask, path);
    Renumber();
    RecoverFromCrashJournal();
    return static_cast<int>(AllPlugIns().size() - before);
}

std::string CPlugInManager::ResolvePlugInFile(const std::string& pathOrName) const
{
    struct stat status {};
    if (pathOrName.find('/') != std::string::npos && ::stat(pathOrName.c_str(), &status) == 0 &&
        S_ISREG(status.st_mode))
        return IsTrustedPlugInPath(pathOrName) ? pathOrName : std::string();
    std::map<std::string, std::string> newest;
    CollectNewestPlugInFiles(m_folders, newest, FileNameOf(pathOrName));
    return newest.empty() ? std::string() : newest.begin()->second;
}

std::unique_ptr<PlugIn> CPlugInManager::MakePlugIn(const PlugInKind& kind)
{
    switch (kind.bit) {
    case APL_KIND_DECODER: return std::make_unique<ID_PlugIn>(*this);
    case APL_KIND_ENCODER: return std::make_unique<IE_PlugIn>(*this);
    case APL_KIND_ARCHIVE: return std::make_unique<AM_PlugIn>(*this);
    case APL_KIND_CAMERA: return std::make_unique<DC_PlugIn>(*this);
    case APL_KIND_COMMAND: return std::make_unique<CX_PlugIn>(*this);
    default: return std::make_unique<PX_PlugIn>(*this);
    }
}

RegSettings& CPlugInManager::CacheOf(const PlugInKind& kind)
{
    return *m_caches[TableIndex(kind.bit)];
}

bool CPlugInManager::KindHasFile(const PlugInKind& kind, const std::string& fileName) const
{
    const std::vector<PlugIn*> table = PlugInsOfKind(kind.bit);
    return std::any_of(table.begin(), table.end(),
                       [&](const PlugIn* plugIn) { return SameFileName(plugIn->FileName(), fileName); });
}

void CPlugInManager::ReadGeneralInfo(Registration& registration) const
{
    RegSettings general(*m_settings, kGeneralInfoSubKey);
    const std::u16string name = text::ToUtf16(registration.path);
    DWORD size = 0;
    std::unique_ptr<BYTE[]> bytes = general.ReadValueAlloc(name.c_str(), &size);
    if (!bytes || size != sizeof(PlugInGeneralInfo))
        return;
    PlugInGeneralInfo record;
    std::memcpy(&record, bytes.get(), sizeof record);
    if (record.time.low != registration.time.low || record.time.high != registration.time.high ||
        record.size != registration.size)
        return;
    registration.state = record.certificationState;
    registration.company.assign(record.company, strnlen(record.company, sizeof record.company));
}

bool CPlugInManager::WriteVersionFacts(Registration& registration)
{
    const FileVersionInfo version(registration.path);
    if (version.GetStatus() != FileVersionInfo::kReady)
        return false;
    std::string stem = registration.fileName;
    if (const std::size_t dot = stem.rfind('.'); dot != std::string::npos)
        stem.resize(dot);
    RegSettings fileKey(*m_settings, text::ToUtf16(stem).c_str());
    fileKey.WriteStringA(u"version", version.FormatFileVersion().c_str());

    PlugInGeneralInfo record{};
    record.time = registration.time;
    record.size = registration.size;
    record.kindMask = registration.kindMask;
    record.certificationState = registration.state;
    registration.company = version.GetString("CompanyName").value_or("");
    registration.company.resize(std::min(registration.company.size(), sizeof record.company - 1));
    std::memcpy(record.company, registration.company.data(), registration.company.size());
    RegSettings general(*m_settings, kGeneralInfoSubKey);
    general.WriteBinary(text::ToUtf16(registration.path).c_str(), reinterpret_cast<const BYTE*>(&record), sizeof record);
    return true;
}

bool CPlugInManager::RegisterPlugInFile(std::uint32_t kindMask, const std::string& pathOrName)
{
    if (!m_settings || IsRefusedCabPlugInFile(pathOrName, m_roles))
        return false;
    if (m_filter && !m_filter(FileNameOf(pathOrName)))
        return false;
    Registration registration;
    registration.path = ResolvePlugInFile(pathOrName);
    if (registration.path.empty())
        return false;
    registration.fileName = FileNameOf(registration.path);
    registration.kindMask = kindMask;
    if (struct stat status {}; ::stat(registration.path.c_str(), &status) == 0) {
        registration.time = FileTimeOf(status);
        registration.size = static_cast<std::uint64_t>(status.st_size);
    }
    ReadGeneralInfo(registration);

    const bool refresh = PlugInComponentStateChanged(*m_settings, registration.path, m_roles);
    std::vector<std::unique_ptr<PlugIn>> made;
    for (const PlugInKind* kind : RegistrationOrder()) {
        if (KindHasFile(*kind, registration.fileName) || !(kind->bit & kindMask))
            continue;
        std::unique_ptr<PlugIn> plugIn = MakePlugIn(*kind);
        plugIn->SetFile(registration.path, static_cast<std::uint32_t>(registration.size), registration.time);
        if (kind->bit == APL_KIND_COMMAND && SameFileName(registration.fileName, m_roles.pictureSender))
            plugIn->SetUsable(false);
        if (refresh || !plugIn->LoadCachedInfo(CacheOf(*kind))) {
            if (!m_hostRecord.quiet && m_showRegistration)
                m_showRegistration(*plugIn);
            const int loaded = plugIn->Load();
            if (!m_doNotWriteCache && (loaded == kLoaded || loaded == kMissingEntries)) {
                plugIn->SaveCachedInfo(CacheOf(*kind));
                registration.updated = true;
            }
        }
        made.push_back(std::move(plugIn));
    }
    std::vector<PlugIn*> slots;
    for (const auto& plugIn : made) {
        plugIn->SetCertificationTexts("Uncertified", registration.company);
        if (plugIn->IsDescribed() && plugIn->Info())
            slots.push_back(plugIn.get());
    }
    const CertificationResult certification = m_certification->Certify(registration.path, registration.state, slots);
    registration.state = certification.state;
    registration.updated = registration.updated || certification.checked;
    const bool refused = certification.refused && !m_acceptUncertified;
    if (registration.updated && WriteVersionFacts(registration))
        PlugInCertification::ApplyCertificationText(slots, registration.state, &registration.company);

    bool filed = false;
    for (std::unique_ptr<PlugIn>& plugIn : made) {
        if (!plugIn->IsDescribed() || refused)
            continue;
        plugIn->Unload();
        File(std::move(plugIn));
        filed = true;
    }
    return filed;
}

void CPlugInManager::File(std::unique_ptr<PlugIn> plugIn)
{
    {
        std::lock_guard lock(m_allLock);
        m_all.push_back(plugIn.get());
    }
    const std::size_t index = TableIndex(plugIn->Kind().bit);
    std::lock_guard lock(m_tableLocks[index]);
    SortedInsert(m_tables[index], std::move(plugIn));
}

void CPlugInManager::Renumber()
{
    for (const PlugInKind* kind : RegistrationOrder()) {
        const bool ordered = kind->bit == APL_KIND_ARCHIVE || kind->bit == APL_KIND_DECODER ||
                             kind->bit == APL_KIND_ENCODER;
        const std::vector<PlugIn*> table = PlugInsOfKind(kind->bit);
        for (std::size_t i = 0; i < table.size(); ++i)
            table[i]->SetOrder(ordered ? static_cast<std::uint16_t>(i) : kDefaultOrder);
        SortKind(kind->bit);
    }
}

void CPlugInManager::SortKind(std::uint32_t kindBit)
{
    const std::size_t index = TableIndex(kindBit);
    std::lock_guard lock(m_tableLocks[index]);
    std::stable_sort(m_tables[index].begin(), m_tables[index].end(),
                     [](const auto& a, const auto& b) { return a->SortsBefore(*b); });
}

std::vector<PlugIn*> CPlugInManager::PlugInsOfKind(std::uint32_t kindBit) const
{
    const std::size_t index = TableIndex(kindBit);
    std::vector<PlugIn*> copy;
    std::lock_guard lock(m_tableLocks[index]);
    for (const auto& plugIn : m_tables[index])
        copy.push_back(plugIn.get());
    return copy;
}

std::vector<PlugIn*> CPlugInManager::AllPlugIns() const
{
    std::vector<PlugIn*> copy;
    {
        std::lock_guard lock(m_allLock);
        copy = m_all;
    }
    std::stable_sort(copy.begin(), copy.end(), [](const PlugIn* a, const PlugIn* b) { return a->SortsBefore(*b); });
    return copy;
}

std::vector<ID_PlugIn*> CPlugInManager::Decoders() const
{
    return CastAll<ID_PlugIn>(PlugInsOfKind(APL_KIND_DECODER));
}

std::vector<IE_PlugIn*> CPlugInManager::Encoders() const
{
    return CastAll<IE_PlugIn>(PlugInsOfKind(APL_KIND_ENCODER));
}

std::vector<AM_PlugIn*> CPlugInManager::Archivers() const
{
    return CastAll<AM_PlugIn>(PlugInsOfKind(APL_KIND_ARCHIVE));
}

std::vector<DC_PlugIn*> CPlugInManager::Cameras() const
{
    return CastAll<DC_PlugIn>(PlugInsOfKind(APL_KIND_CAMERA));
}

std::vector<CX_PlugIn*> CPlugInManager::Commands() const
{
    return CastAll<CX_PlugIn>(PlugInsOfKind(APL_KIND_COMMAND));
}

std::vector<PX_PlugIn*> CPlugInManager::Panes() const
{
    return CastAll<PX_PlugIn>(PlugInsOfKind(APL_KIND_PANE));
}

int CPlugInManager::PreloadPlugIn(const std::string& fileName)
{
    bool matched = false;
    for (PlugIn* plugIn : AllPlugIns()) {
        if (!SameFileName(plugIn->FileName(), fileName))
            continue;
        matched = true;
        if (plugIn->Load() != kLoaded)
            return -1;
    }
    return matched ? 0 : -1;
}

void CPlugInManager::DisableSupersededPlugIns(const std::vector<std::pair<std::string, std::string>>& pairs)
{
    const std::vector<PlugIn*> all = AllPlugIns();
    for (const auto& [oldName, newName] : pairs) {
        const bool replaced = std::any_of(all.begin(), all.end(), [&, &newName = newName](const PlugIn* plugIn) {
            return SameFileName(plugIn->FileName(), newName);
        });
        if (!replaced)
            continue;
        for (PlugIn* plugIn : all)
            if (SameFileName(plugIn->FileName(), oldName))
                plugIn->SetUsable(false);
    }
    SaveCachedInfoOfKinds(0xFFFFFFFFu);
}

void CPlugInManager::SaveCachedInfoOfKinds(std::uint32_t mask)
{
    if (!m_settings)
        return;
    for (const PlugInKind* kind : RegistrationOrder())
        if (kind->bit & mask)
            for (PlugIn* plugIn : PlugInsOfKind(kind->bit))
                plugIn->SaveCachedInfo(CacheOf(*kind));
}

bool CPlugInManager::IsStandardDecoderFile(const PlugIn& plugIn) const
{
    return SameFileName(plugIn.FileName(), m_roles.standardDecoder);
}

bool CPlugInManager::IsRawDecoderFile(const PlugIn& plugIn) const
{
    return SameFileName(plugIn.FileName(), m_roles.rawDecoder);
}

bool CPlugInManager::GetRawDecoderFolder(std::string& folder) const
{
    for (const PlugIn* plugIn : Decoders()) {
        if (IsRawDecoderFile(*plugIn)) {
            folder = plugIn->Path().substr(0, plugIn->Path().rfind('/'));
            return true;
        }
    }
    return false;
}

void CPlugInManager::ReportCrash(PlugIn& plugIn)
{
    if (m_hostRecord.quiet || m_unattended || IsStandardDecoderFile(plugIn) || !m_crashReporter) {
        const std::string text = std::string(m_hostRecord.productName) + ": the plug-in " + plugIn.FileName() +
                                 " failed inside a call.\n";
        OutputDebugStringA(text.substr(0, 512).c_str());
        return;
    }
    m_crashReporter(plugIn);
}

void CPlugInManager::RecoverFromCrashJournal()
{
    if (m_journalRead || m_crashJournal.empty())
        return;
    m_journalRead = true;
    bool disabled = false;
    for (const CrashRecord& record : CrashJournal::TakeRecords(m_crashJournal)) {
        OutputDebugStringA(("PIM: " + FileNameOf(record.plugInPath) + " crashed in the last run\n").c_str());
        for (PlugIn* plugIn : AllPlugIns()) {
            if (plugIn->Path() != record.plugInPath || plugIn->Kind().bit != record.kindBit)
                continue;
            // The picture that made it crash is kept away from every decoder; a
            // crash about no picture would come back, so the plug-in stops.
            if (!m_quarantine->OfferQuarantine(*plugIn, record.imagePath, true)) {
                plugIn->SetUsable(false);
                disabled = true;
            }
        }
    }
    if (disabled)
        SaveCachedInfoOfKinds(0xFFFFFFFFu);
    CrashJournal::Open(m_crashJournal);
}

void CPlugInManager::Shutdown()
{
    CrashJournal::Close();
    {
        std::lock_guard lock(m_allLock);
        m_all.clear();
    }
    for (std::size_t i = 0; i < m_tables.size(); ++i) {
        std::lock_guard lock(m_tableLocks[i]);
        m_tables[i].clear();
    }
    for (auto& cache : m_caches)
        cache.reset();
    m_settings.reset();
}

} // namespace plugins
