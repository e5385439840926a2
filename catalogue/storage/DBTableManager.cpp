#include "catalogue/storage/DBTableManager.h"

#include "catalogue/requests/DBNotificationQueue.h"
#include "catalogue/storage/CatalogDefaults.h"
#include "catalogue/storage/DBConnectionCore.h"
#include "catalogue/storage/DBResult.h"
#include "catalogue/storage/DBTableRegistry.h"
#include "platform/xbase/Errors.h"

#include <cerrno>
#include <cstdint>
#include <fcntl.h>
#include <filesystem>
#include <unistd.h>

namespace {

bool FileExists(const std::string& path) {
    std::error_code error;
    return std::filesystem::exists(path, error);
}

// The first row of a table file of another catalogue, opened read-only on an
// engine of its own; null when there is none.
std::unique_ptr<xb::Table> OpenFirstRow(xb::Engine& engine, const std::string& path) {
    engine.mode = xb::OpenMode::ReadOnly;
    auto table = xb::Table::Try(engine, [&] { return xb::Table::Open(engine, path); });
    if (!table || table->top() != xb::kSuccess || table->eof())
        return nullptr;
    return table;
}

// Writes the whole file beside its place, puts it on the disk and then in place.
int ReplaceFile(const std::string& path, const void* data, std::size_t size) {
    const std::string temp = path + ".new";
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0)
        return errno;
    const bool written = ::write(fd, data, size) == static_cast<ssize_t>(size) && ::fsync(fd) == 0;
    const int error = written ? 0 : errno;
    ::close(fd);
    if (!written || ::rename(temp.c_str(), path.c_str()) != 0) {
        const int failure = written ? errno : error;
        ::unlink(temp.c_str());
        return failure;
    }
    return 0;
}

} // namespace

template <class T, class... Args>
std::unique_ptr<T> CDBTableManager::Make(Args&&... args) {
    auto table = std::make_unique<T>(m_core, std::forward<Args>(args)...);
    CDBTableRegistry::Instance().Register(table.get());
    return table;
}

void CDBTableManager::Release(CDBTableBase* table) {
    if (!table)
        return;
    table->Close();
    CDBTableRegistry::Instance().Unregister(table);
}

CDBTableManager::CDBTableManager(CDBConnectionCore& core)
    : m_core(core), m_config(Make<CDBConfigTable>()), m_thumbDefn(Make<CDBThumbDefnTable>()),
      m_asset(Make<CDBAssetTable>()) {}

CDBTableManager::~CDBTableManager() {
    for (auto& thumb : m_thumbs)
        Release(thumb.get());
    for (CDBTableBase* table : FixedTables())
        Release(table);
}

std::vector<CDBTableBase*> CDBTableManager::FixedTables() const {
    return {m_config.get(), m_thumbDefn.get(), m_asset.get()};
}

CDBAssetTable* CDBTableManager::GetAssetTable() const { return m_asset->IsOpen() ? m_asset.get() : nullptr; }
CDBConfigTable* CDBTableManager::GetConfigTable() const { return m_config->IsOpen() ? m_config.get() : nullptr; }
CDBThumbDefnTable* CDBTableManager::GetThumbDefnTable() const {
    return m_thumbDefn->IsOpen() ? m_thumbDefn.get() : nullptr;
}

CDBThumbTable* CDBTableManager::GetThumbTable(LONGLONG defnId) const {
    for (const auto& thumb : m_thumbs)
        if (thumb->GetDefnID() == defnId)
            return thumb->IsOpen() ? thumb.get() : nullptr;
    return nullptr;
}

std::vector<CDBThumbTable*> CDBTableManager::GetThumbTables() const {
    std::vector<CDBThumbTable*> out;
    for (const auto& thumb : m_thumbs)
        if (thumb->IsOpen())
            out.push_back(thumb.get());
    return out;
}

int CDBTableManager::LoadThumbTables() {
    std::vector<CDBThumbDefnRec> defns;
    if (const int code = m_thumbDefn->GetRecordList(defns); code != dbresult::kDone)
        return code;
    for (auto& thumb : m_thumbs)
        Release(thumb.get());
    m_thumbs.clear();
    for (const CDBThumbDefnRec& defn : defns)
        m_thumbs.push_back(Make<CDBThumbTable>(defn.m_ID));
    return dbresult::kDone;
}

int CDBTableManager::OpenAllTables(bool rebuildIndexes) {
    if (!m_core.GetEngine())
        return dbresult::kNoEngine;
    const int flags = rebuildIndexes ? CDBTableBase::kOpenRebuildIndexes : 0;
    for (CDBTableBase* table : FixedTables()) {
        if (const int code = table->OpenOwn(flags); code != dbresult::kDone)
            return code;
        if (table == m_thumbDefn.get())
            if (const int code = LoadThumbTables(); code != dbresult::kDone)
                return code;
    }
    for (auto& thumb : m_thumbs)
        if (const int code = thumb->OpenOwn(flags); code != dbresult::kDone)
            return code;
    return dbresult::kDone;
}

int CDBTableManager::CloseAllTables() {
    if (!m_core.GetEngine())
        return dbresult::kNoEngine;
    int code = dbresult::kDone;
    for (auto& thumb : m_thumbs)
        if (const int closed = thumb->Close(); code == dbresult::kDone)
            code = closed;
    for (CDBTableBase* table : FixedTables())
        if (const int closed = table->Close(); code == dbresult::kDone)
            code = closed;
    return code;
}

bool CDBTableManager::CatalogExists() const { return FileExists(m_config->GetFileName()); }

int CDBTableManager::ReadConfigVersion(int& major, int& minor) {
    if (!CatalogExists())
        return dbresult::kNoCatalog;
    int code = m_config->IsOpen() ? dbresult::kDone : m_config->OpenOwn();
    CDBConfigRec rec;
    if (code == dbresult::kDone)
        code = m_config->Read(rec);
    if (code != dbresult::kDone)
        return code == dbresult::kBusy ? code : dbresult::kEngineError;
    major = rec.m_MajorVer;
    minor = rec.m_MinorVer;
    return dbresult::kDone;
}

int CDBTableManager::CreateAllTables() {
    int code = m_config->Create();
    if (code == dbresult::kDone)
        code = m_config->Write({CDBConnectionCore::kMajorVersion, CDBConnectionCore::kMinorVersion,
                                CDBConnectionCore::kPatchVersion});
    if (code == dbresult::kDone)
        code = m_thumbDefn->Create();
    for (const ThumbDefnDefault& d : DefaultThumbDefns()) {
        CDBThumbDefnRec rec;
        rec.m_ID = d.id;
        rec.m_Width = d.width;
        rec.m_Height = d.height;
        rec.m_Quality = d.quality;
        rec.m_DIBType = d.dibType;
        if (code == dbresult::kDone)
            code = m_thumbDefn->AddRecord(rec);
    }
    if (code == dbresult::kDone)
        code = LoadThumbTables();
    for (auto it = m_thumbs.begin(); code == dbresult::kDone && it != m_thumbs.end(); ++it)
        code = (*it)->Create();
    if (code == dbresult::kDone)
        code = m_asset->CreateWithSubTables();
    return code;
}

int CDBTableManager::DeleteTableFiles() {
    std::vector<std::string> names;
    if (m_thumbDefn->OpenOwn() != dbresult::kDone || LoadThumbTables() != dbresult::kDone) {
        m_thumbDefn->Close();
        return dbresult::kNoThumbDefn;
    }
    m_thumbDefn->Close();
    for (const auto& thumb : m_thumbs)
        names.push_back(thumb->GetName());
    for (CDBTableBase* table : FixedTables())
        names.push_back(table->GetName());
    for (const auto& [id, sub] : m_asset->GetSubTables())
        names.push_back(sub->GetName());
    for (const std::string& name : names)
        for (const char* extension : {".dbf", ".cdx", ".fpt"})
            if (::unlink((m_core.GetCatalogPathA() + name + extension).c_str()) != 0 && errno != ENOENT)
                return m_core.SetSystemError(errno);
    return dbresult::kDone;
}

// Nothing while the core suppresses notifications; during an optimisation the
// mask joins the one pending notification; else a notification of a change
// goes to the process's queue at once.
int CDBTableManager::FireUpdateNotification(DWORD mask, DWORD flag) {
    if (m_core.GetSuppressNotifications())
        return 1;
    if (m_core.IsOptimizing()) {
        if (!m_pending)
            m_pending = std::make_unique<CDBUpdateNotif>(m_core.GetDBPath());
        m_pending->m_changeMask |= mask;
        m_pending->m_deliveryFlag = flag;
        return 1;
    }
    if (mask != 0) {
        auto notif = std::make_unique<CDBUpdateNotif>(m_core.GetDBPath());
        notif->m_changeMask = mask;
        notif->m_deliveryFlag = flag;
        CDBNotificationQueue::Instance().Push(std::move(notif));
    }
    return 1;
}

void CDBTableManager::EndPendingNotification(bool push) {
    std::unique_ptr<CDBUpdateNotif> pending = std::move(m_pending);
    if (push && pending && pending->m_changeMask != 0)
        CDBNotificationQueue::Instance().Push(std::move(pending));
}

std::vector<xb::Table*> CDBTableManager::OptimizationTables(DWORD flags) const {
    std::vector<xb::Table*> tables;
    if ((flags & CDBConnectionCore::kOptimizeAssets) && m_asset->IsOpen())
        tables.push_back(m_asset->GetData());
    return tables;
}

int CDBTableManager::WriteVersionFile(const std::string* folder) {
    const std::int32_t version[3] = {CDBConnectionCore::kMajorVersion, CDBConnectionCore::kMinorVersion,
                                     CDBConnectionCore::kPatchVersion};
    std::string path = folder ? *folder : m_core.GetCatalogPathA();
    if (!path.empty() && path.back() != '/')
        path += '/';
    if (const int error = ReplaceFile(path + "ver.bin", version, sizeof version); error != 0)
        return m_core.SetSystemError(error);
    return dbresult::kDone;
}

int CDBTableManager::ReadOldConfigVersion(const std::string& folder) {
    xb::Engine engine;
    auto config = OpenFirstRow(engine, folder + "/Config.dbf");
    if (!config)
        return 0;
    engine.clearError();
    const std::int64_t major = config->int64("MAJOR_VER");
    const std::int64_t minor = config->int64("MINOR_VER");
    if (engine.errorCode() != 0)
        return 0;   // not a Config table
    if (major == 0)
        return 3;
    if (major != 1)
        return 0;
    switch (minor) {
    case 0: return 4;
    case 2: return 5;
    case 3: return 7;
    case 4: return 8;
    default: return 0;
    }
}

bool CDBTableManager::IsPhotoDiscCatalogue(const std::string& folder) {
    xb::Engine engine;
    auto roots = OpenFirstRow(engine, folder + "/FolderRoot.dbf");
    if (!roots)
        return false;
    engine.clearError();
    const bool onDisc = roots->text("NAME").rfind("CD", 0) == 0;
    return onDisc && engine.errorCode() == 0;   // a table without the column is no FolderRoot table
}
