#include "catalogue/storage/DBConnectionCore.h"

#include "catalogue/storage/DBResult.h"
#include "catalogue/storage/DBTableManager.h"
#include "core/settings/RegSettings.h"
#include "platform/fs/FileTime.h"
#include "platform/text/Format.h"
#include "platform/text/Utf.h"
#include "platform/xbase/Errors.h"

#include <atomic>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <mutex>

namespace {

std::recursive_mutex& ConnectLock() {
    static std::recursive_mutex lock;
    return lock;
}

// Connections of this process that are open: the first one reads the rebuild request.
std::atomic<int> g_openConnections{0};

// Opened for each use: the values are read at connect and written after faults only.
DWORD ReadSetting(const WCHAR* name) {
    return RegSettings(HKEY_CURRENT_USER, CDBConnectionCore::kSettingsKey).ReadDword(name, 0);
}

void WriteSetting(const WCHAR* name, DWORD value) {
    RegSettings(HKEY_CURRENT_USER, CDBConnectionCore::kSettingsKey).WriteDword(name, value);
}

constexpr const WCHAR* kRebuildIndexes = u"RebuildIndexes";
constexpr const WCHAR* kCacheSize = u"CBCacheSize";

// The catalogue folder as the core keeps it: with one separator at the end.
std::u16string WithSeparator(std::u16string path) {
    while (path.size() > 1 && path.back() == u'/')
        path.pop_back();
    if (path != u"/")
        path += u'/';
    return path;
}

} // namespace

CDBConnectionCore::CDBConnectionCore(TraceEvent owner) : m_owner(std::move(owner)) {}

CDBConnectionCore::~CDBConnectionCore() { Disconnect(); }

void CDBConnectionCore::SetPath(const std::u16string& path) {
    m_path = WithSeparator(path);
    m_pathA = text::ToUtf8(m_path);
}

void CDBConnectionCore::MakeEngine(DWORD mode) {
    m_engine = std::make_unique<xb::Engine>();
    m_engine->mode = mode == kReadOnly ? xb::OpenMode::ReadOnly
                     : mode == kShared ? xb::OpenMode::Shared
                                       : xb::OpenMode::Exclusive;
    xb::Engine::SetCacheSizeKiB(ReadSetting(kCacheSize));
}

int CDBConnectionCore::Connect(const WCHAR* path, DWORD mode) {
    std::lock_guard lock(ConnectLock());
    return ConnectLocked(path, mode);
}

int CDBConnectionCore::ConnectLocked(const WCHAR* path, DWORD mode) {
    DisconnectLocked();
    if (mode > kExclusiveUnchecked)
        return dbresult::kBadArgument;
    const bool rebuild = g_openConnections == 0 && mode != kReadOnly && ReadSetting(kRebuildIndexes) != 0;
    if (path)
        SetPath(path);
    std::error_code error;
    // Without the separator, or a file would read as a missing folder.
    const auto status = std::filesystem::status(std::filesystem::path(m_pathA).parent_path(), error);
    if (!std::filesystem::exists(status))
        return dbresult::kNoCatalog;
    if (!std::filesystem::is_directory(status))
        return dbresult::kNotFolder;
    m_mode = mode;
    MakeEngine(mode);
    m_tables = std::make_unique<CDBTableManager>(*this);
    int code = mode == kExclusiveUnchecked ? dbresult::kDone : CheckVersion();
    if (code == dbresult::kDone)
        code = OpenCatalog(rebuild);
    if (code != dbresult::kDone) {
        DisconnectLocked();
        return code;
    }
    if (rebuild)
        WriteSetting(kRebuildIndexes, 0);
    return dbresult::kDone;
}

int CDBConnectionCore::CheckVersion() {
    int major = 0, minor = 0;
    const int code = m_tables->ReadConfigVersion(major, minor);
    if (code != dbresult::kDone)
        return code;
    if (major != kMajorVersion || minor != kMinorVersion)
        return (major < kMajorVersion || (major == kMajorVersion && minor < kMinorVersion)) ? dbresult::kOlder
                                                                                            : dbresult::kNewer;
    return dbresult::kDone;
}

int CDBConnectionCore::OpenCatalog(bool rebuild) {
    const int code = m_tables->OpenAllTables(rebuild);
    if (code == dbresult::kDone && !m_counted) {
        m_counted = true;
        ++g_openConnections;
    }
    return code;
}

int CDBConnectionCore::CreateCatalog(const WCHAR* path, BOOL stayConnected, BOOL overwrite) {
    std::lock_guard lock(ConnectLock());
    DisconnectLocked();
    if (!path)
        return dbresult::kBadArgument;
    SetPath(path);
    std::error_code error;
    std::filesystem::create_directories(m_pathA, error);
    if (error)
        return SetSystemError(error.value());
    m_mode = kExclusive;
    MakeEngine(m_mode);
    m_tables = std::make_unique<CDBTableManager>(*this);
    int code = !m_tables->CatalogExists() ? dbresult::kDone
               : overwrite                 ? m_tables->DeleteTableFiles()
                                           : dbresult::kCatalogExists;
    if (code == dbresult::kDone)
        code = m_tables->CreateAllTables();
    if (code == dbresult::kDone)
        code = m_tables->WriteVersionFile(nullptr);
    if (code == dbresult::kDone && stayConnected)
        code = OpenCatalog(false);
    if (code != dbresult::kDone || !stayConnected)
        DisconnectLocked();
    return code;
}

int CDBConnectionCore::DeleteCatalog(const WCHAR* path) {
    std::lock_guard lock(ConnectLock());
    if (m_mode != kExclusive)
        return dbresult::kWrongMode;
    DisconnectLocked();
    if (path)
        SetPath(path);
    MakeEngine(kExclusive);
    m_tables = std::make_unique<CDBTableManager>(*this);
    int code = m_tables->DeleteTableFiles();
    if (code == dbresult::kDone && ::unlink((m_pathA + "ver.bin").c_str()) != 0 && errno != ENOENT)
        code = SetSystemError(errno);
    DisconnectLocked();
    return code;
}

int CDBConnectionCore::CopyTableFiles(const WCHAR* sourceFolder, const WCHAR* name, BOOL missingAllowed) {
    namespace fs = std::filesystem;
    if (!sourceFolder || !name)
        return dbresult::kBadArgument;
    const fs::path from = fs::path(text::ToUtf8(sourceFolder)) / text::ToUtf8(name);
    const std::string to = m_pathA + text::ToUtf8(name);
    std::error_code error;
    if (!fs::exists(fs::path(from).concat(".dbf"), error))
        return missingAllowed ? dbresult::kDone : dbresult::kNotFound;
    if (!fs::exists(fs::path(from).concat(".cdx"), error))
        return dbresult::kNotFound;
    for (const char* extension : {".dbf", ".cdx", ".fpt"}) {
        const fs::path source = fs::path(from).concat(extension);
        if (!fs::exists(source, error))
            continue;
        const std::string target = to + extension;
        const std::string copy = target + ".copy";
        fs::copy_file(source, copy, fs::copy_options::overwrite_existing, error);
        if (!error)
            fs::permissions(copy, fs::perms::owner_read | fs::perms::owner_write, fs::perm_options::add, error);
        if (!error)
            fs::rename(copy, target, error);
        if (error) {
            fs::remove(copy);
            return SetSystemError(error.value());
        }
    }
    return dbresult::kDone;
}

int CDBConnectionCore::Disconnect() {
    std::lock_guard lock(ConnectLock());
    DisconnectLocked();
    return dbresult::kDone;
}

void CDBConnectionCore::DisconnectLocked() {
    m_tables.reset();
    m_engine.reset();
    m_optimizing = FALSE;
    m_optimizationFlags = 0;
    if (m_counted) {
        m_counted = false;
        --g_openConnections;
    }
}

int CDBConnectionCore::SetAccessMode(DWORD mode) {
    std::lock_guard lock(ConnectLock());
    if (mode == m_mode && m_engine)
        return dbresult::kDone;
    return ConnectLocked(nullptr, mode);
}

int CDBConnectionCore::StartOptimization(DWORD flags) {
    if (m_mode == kReadOnly || m_mode == kExclusive)
        return dbresult::kDone;
    if (m_optimizing)
        return dbresult::kOptimizing;
    if (!(flags & (kOptimizeAssets | kOptimizeFolders | kOptimizeCategories)))
        return dbresult::kBadArgument;
    if (!m_tables)
        return dbresult::kNoEngine;
    const int code = xb::Table::StartOptimization(m_tables->OptimizationTables(flags), !(flags & kOptimizeUnlocked));
    if (code != xb::kSuccess)
        return MapEngineResult(code);
    m_optimizing = TRUE;
    m_optimizationFlags = flags;
    return dbresult::kDone;
}

int CDBConnectionCore::EndOptimization() {
    if (!m_optimizing)
        return dbresult::kDone;
    bool flushed = true;
    for (xb::Table* table : m_tables->OptimizationTables(m_optimizationFlags))
        flushed = table->endOptimization() == xb::kSuccess && flushed;
    m_optimizing = FALSE;
    m_optimizationFlags = 0;
    m_tables->EndPendingNotification(flushed);
    return dbresult::kDone;
}

int CDBConnectionCore::MapEngineResult(int code) {
    switch (code) {
    case xb::kLocked: return dbresult::kLocked;
    case xb::kUnique: return dbresult::kDuplicateKey;
    case xb::kNoTag: return dbresult::kNoTag;
    default: return code < 0 ? MapEngineError(code) : dbresult::kDone;
    }
}

int CDBConnectionCore::MapEngineError(int code) {
    if (code >= 0)
        return dbresult::kDone;
    m_engineError = {code, m_engine && m_engine->errorCode() == code ? m_engine->errorText() : xb::ErrorText(code)};
    // Only damage is a reason to rebuild: a table that is not ours (-200) or a
    // file another connection holds is not.
    if (code != xb::kErrData && code != xb::kErrBusy)
        WriteSetting(kRebuildIndexes, 1);
    return code == xb::kErrBusy ? dbresult::kBusy : dbresult::kEngineError;
}

int CDBConnectionCore::SetSystemError(int code) {
    m_systemError = {code, std::strerror(code)};
    return dbresult::kSystemError;
}

void CDBConnectionCore::ReportEvent(const std::string& source, const std::string& message) const {
    if (!m_owner)
        return;
    SYSTEMTIME now;
    ::GetSystemTime(&now);
    m_owner(source, message,
            text::Format("%04d-%02d-%02d %02d:%02d:%02d.%03d", int(now.wYear), int(now.wMonth), int(now.wDay),
                   int(now.wHour), int(now.wMinute), int(now.wSecond), int(now.wMilliseconds)));
}
