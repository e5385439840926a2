#pragma once
// The state behind one open catalogue: the engine object, the catalogue
// folder, the access mode, the last engine and system errors, the optimisation
// and notification state and the table manager. Connecting, creating and
// deleting a catalogue run under one process-wide lock.

#include "platform/types/WinTypes.h"
#include "platform/xbase/Engine.h"

#include <functional>
#include <memory>
#include <string>

class CDBTableManager;

class CDBConnectionCore {
public:
    enum AccessMode : DWORD {
        kShared = 0,
        kReadOnly = 1,
        kExclusive = 2,
        kExclusiveUnchecked = 3,   // connected without the version and table checks
    };
    // Table groups of an optimisation.
    enum OptimizationFlags : DWORD {
        kOptimizeAssets = 0x1,
        kOptimizeFolders = 0x2,
        kOptimizeCategories = 0x4,
        kOptimizeCollections = 0x8,
        kOptimizeUnlocked = 0x100,
    };
    // The catalogue version this program writes and reads.
    static constexpr int kMajorVersion = 1;
    static constexpr int kMinorVersion = 13;
    static constexpr int kPatchVersion = 0;

    // Receives the core's diagnostic events: source, message, time text.
    using TraceEvent = std::function<void(const std::string&, const std::string&, const std::string&)>;

    explicit CDBConnectionCore(TraceEvent owner = {});
    ~CDBConnectionCore();
    CDBConnectionCore(const CDBConnectionCore&) = delete;
    CDBConnectionCore& operator=(const CDBConnectionCore&) = delete;

    // `path` null: the catalogue connected last.
    int Connect(const WCHAR* path, DWORD mode);
    int CreateCatalog(const WCHAR* path, BOOL stayConnected, BOOL overwrite);
    // `path` null: this catalogue. Only in exclusive mode.
    int DeleteCatalog(const WCHAR* path);
    // Always 1013.
    int Disconnect();
    int SetAccessMode(DWORD mode);
    // Copies the ".dbf", ".cdx" and ".fpt" files of a table from another folder
    // over this catalogue's. A missing ".dbf" is 1013 with nothing copied when
    // `missingAllowed`, else 1017; a missing ".cdx" is 1017; no ".fpt" is fine.
    // Each file is put in place whole and writable by its owner.
    int CopyTableFiles(const WCHAR* sourceFolder, const WCHAR* name, BOOL missingAllowed);
    void BeginChange(int&) {}
    void EndChange(int&) {}

    // Bulk writing on the tables of the groups in `flags` (1 assets, 2 folders,
    // 4 categories, 8 collections; 0x100 without locking them): their index
    // changes are held back and update notifications collected until the end.
    int StartOptimization(DWORD flags);
    // Writes what was held back, releases the locks and fires what was collected; 1013.
    int EndOptimization();

    // An engine result as a catalogue code: 50 → 1027, 20 → 1025, 80 → 1039,
    // negative codes through MapEngineError, everything else 1013.
    int MapEngineResult(int code);
    // Maps a negative engine code to a catalogue code, keeping the engine's
    // number and text; an index fault asks the next first connect of a process
    // to rebuild the indexes.
    int MapEngineError(int code);
    // Keeps the system's error code and message; 1014.
    int SetSystemError(int code);

    BOOL IsEngineOpen() const noexcept { return m_engine != nullptr; }
    xb::Engine* GetEngine() const noexcept { return m_engine.get(); }
    DWORD GetAccessMode() const noexcept { return m_mode; }
    const std::u16string& GetDBPath() const noexcept { return m_path; }
    const std::string& GetCatalogPathA() const noexcept { return m_pathA; }
    CDBTableManager* GetTableManager() const noexcept { return m_tables.get(); }

    // The last errors kept; with `clear` number and text are forgotten.
    int GetLastEngineError(BOOL clear) { return m_engineError.Code(clear); }
    std::string GetLastEngineErrorText(BOOL clear) { return m_engineError.Text(clear); }
    int GetLastSystemError(BOOL clear) { return m_systemError.Code(clear); }
    std::string GetLastSystemErrorText(BOOL clear) { return m_systemError.Text(clear); }

    BOOL IsOptimizing() const noexcept { return m_optimizing; }
    DWORD GetOptimizationFlags() const noexcept { return m_optimizationFlags; }
    BOOL GetSuppressNotifications() const noexcept { return m_suppressNotifications; }
    void SetSuppressNotifications(BOOL suppress) noexcept { m_suppressNotifications = suppress; }

    void ReportEvent(const std::string& source, const std::string& message) const;

    // The settings of the engine under the current user's registry root.
    static constexpr const WCHAR* kSettingsKey = u"Software\\Qel Systems\\DBLocalServer";

private:
    struct LastError {
        int code = 0;
        std::string text;

        int Code(BOOL clear) {
            const int kept = code;
            if (clear)
                *this = {};
            return kept;
        }
        std::string Text(BOOL clear) {
            std::string kept = text;
            Code(clear);
            return kept;
        }
    };

    int ConnectLocked(const WCHAR* path, DWORD mode);
    int OpenCatalog(bool rebuild);
    int CheckVersion();
    void DisconnectLocked();
    void SetPath(const std::u16string& path);
    void MakeEngine(DWORD mode);

    TraceEvent m_owner;
    std::unique_ptr<xb::Engine> m_engine;
    std::u16string m_path;     // ends with the separator
    std::string m_pathA;
    DWORD m_mode = kShared;
    LastError m_engineError;
    LastError m_systemError;
    BOOL m_optimizing = FALSE;
    DWORD m_optimizationFlags = 0;
    BOOL m_suppressNotifications = FALSE;
    bool m_counted = false;    // among the process's open connections
    std::unique_ptr<CDBTableManager> m_tables;
};
