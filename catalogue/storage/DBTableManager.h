#pragma once
// The tables of one connection: one object per catalogue table, handed out to
// the interfaces (never freed by them), opened and closed together, and the
// change notifications raised on their behalf.

#include "catalogue/requests/Notification.h"
#include "catalogue/storage/DBAssetTable.h"
#include "catalogue/storage/DBConfigTable.h"
#include "catalogue/storage/DBThumbDefnTable.h"
#include "catalogue/storage/DBThumbTable.h"

#include <memory>
#include <string>
#include <vector>

class CDBConnectionCore;

class CDBTableManager {
public:
    explicit CDBTableManager(CDBConnectionCore& core);
    ~CDBTableManager();
    CDBTableManager(const CDBTableManager&) = delete;
    CDBTableManager& operator=(const CDBTableManager&) = delete;

    // Each table, or none when it is not open.
    CDBAssetTable* GetAssetTable() const;
    CDBConfigTable* GetConfigTable() const;
    CDBThumbDefnTable* GetThumbDefnTable() const;
    // The thumbnail table of a definition, or none when the definition has none.
    CDBThumbTable* GetThumbTable(LONGLONG defnId) const;
    // In definition order.
    std::vector<CDBThumbTable*> GetThumbTables() const;

    int OpenAllTables(bool rebuildIndexes);
    // 1036 without an engine.
    int CloseAllTables();

    // The version in the Config table: 1019 without the table, 1015 unreadable.
    int ReadConfigVersion(int& major, int& minor);
    bool CatalogExists() const;
    // Every table of a new catalogue with its default rows, left open.
    int CreateAllTables();
    // The files of every catalogue table, the thumbnail tables that ThumbDefn
    // lists included (1024 when it cannot be read). Tables must be closed.
    int DeleteTableFiles();

    // Always 1; see the notification rules in the source.
    int FireUpdateNotification(DWORD mask, DWORD flag);
    int PostUpdateNotification(DWORD mask, DWORD flag) { return FireUpdateNotification(mask, flag); }
    // Ends collecting: what an optimisation collected is pushed when its
    // tables were flushed and it holds a change, else dropped.
    void EndPendingNotification(bool push);
    // The open tables of the optimisation groups in `flags`.
    std::vector<xb::Table*> OptimizationTables(DWORD flags) const;

    // "ver.bin" (1, 13, 0) into `folder`, or into the catalogue folder when null.
    int WriteVersionFile(const std::string* folder);
    // The catalogue type of an old catalogue by its Config table: 3 for major
    // 0; 4, 5, 7, 8 for 1.0, 1.2, 1.3, 1.4; else 0.
    static int ReadOldConfigVersion(const std::string& folder);
    // Whether the first folder root's name begins with "CD" (a catalogue made on a disc).
    static bool IsPhotoDiscCatalogue(const std::string& folder);

private:
    // Fixed tables in opening order.
    std::vector<CDBTableBase*> FixedTables() const;
    template <class T, class... Args>
    std::unique_ptr<T> Make(Args&&... args);
    void Release(CDBTableBase* table);
    int LoadThumbTables();

    CDBConnectionCore& m_core;
    std::unique_ptr<CDBConfigTable> m_config;
    std::unique_ptr<CDBThumbDefnTable> m_thumbDefn;
    std::unique_ptr<CDBAssetTable> m_asset;
    std::vector<std::unique_ptr<CDBThumbTable>> m_thumbs;
    std::unique_ptr<CDBUpdateNotif> m_pending;
};
