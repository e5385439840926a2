#pragma once
// One plug-in file serving one kind: its path, its module while loaded, its place
// in its kind's order, its state, its entry table and its info. Every entry is
// called through one guarded pattern that turns a missing entry, an unusable
// module and a crash into the kind's negative codes.
//
// Calls and unloading exclude each other: every call holds the call gate shared,
// loading and unloading hold it exclusively, so a module is never unloaded under
// a running call. Modules are opened with RTLD_NODELETE and never unmapped
// before the process ends.

#include "plugins/host/CrashJournal.h"
#include "plugins/host/PlugInHost.h"
#include "plugins/host/PlugInInfo.h"
#include "plugins/host/PlugInKind.h"
#include "plugins/host/contract/AplContract.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <shared_mutex>
#include <string>
#include <utility>
#include <vector>

class RegSettings;

namespace plugins {

// State flags word.
inline constexpr std::uint16_t kStateDescribed = 1;
inline constexpr std::uint16_t kStateUsable = 2;
inline constexpr std::uint16_t kStateHasDialog = 4;
inline constexpr std::uint16_t kStateHasHelp = 8;
inline constexpr std::uint16_t kDefaultOrder = 0x8000;

// Results of Load.
enum LoadResult : int { kLoaded = 0, kNotLoadable = 1, kMissingEntries = 2, kInitFailed = 3, kNoInfo = 4 };

// What a call is about, so that a crash can name the picture.
struct CrashContext {
    void* image = nullptr;
    std::string file;
};

class PlugIn {
public:
    PlugIn(const PlugInKind& kind, PlugInHost& host);
    virtual ~PlugIn();
    PlugIn(const PlugIn&) = delete;
    PlugIn& operator=(const PlugIn&) = delete;

    const PlugInKind& Kind() const { return m_kind; }
    const std::string& Path() const { return m_path; }
    std::string FileName() const;
    void SetFile(const std::string& path, std::uint32_t sizeLow, APL_FileTime time);

    std::uint16_t Order() const { return m_order.load(); }
    void SetOrder(std::uint16_t order) { m_order.store(order); }
    std::uint16_t State() const { return m_state.load(); }
    bool IsUsable() const { return State() & kStateUsable; }
    bool IsDescribed() const { return State() & kStateDescribed; }
    void SetUsable(bool usable);
    bool IsLoaded() const { return m_loaded.load(); }

    const std::string& CertificationText() const { return m_certification; }
    const std::string& CompanyText() const { return m_company; }
    void SetCertificationTexts(std::string certification, std::string company);

    int Load();
    // Frees the module after its Free entry; while something holds the module
    // (AcquireUse) the unload waits for the last release.
    void Unload();
    bool ReloadInfo();
    bool HasRequiredEntries() const;

    // The info stays while the module is unloaded; null until known.
    const PlugInInfo* Info() const { return m_info.get(); }
    void FreeInfo();

    bool SaveCachedInfo(RegSettings& cache) const;
    bool LoadCachedInfo(const RegSettings& cache);

    // Texts about the plug-in: 0 file title, 2 display name, 3 short names of its
    // formats, 4 its folder. Empty for other codes, and for 2 and 3 without info.
    std::u16string GetInfoText(int code, std::size_t capacity) const;

    std::int32_t ShowPlugInDialog(void* parent);
    std::int32_t Help(void* parent, std::int32_t a, std::int32_t b);
    // Text of one of the module's own codes (at or below -1000); empty when it has none.
    std::string GetErrorText(std::int32_t code, std::int32_t capacity);

    // Sorts by order word, then by file name without regard to case.
    bool SortsBefore(const PlugIn& other) const;

    // The crash guard, after an exception left an entry of this plug-in.
    void HandleCrash(const CrashContext& context);

protected:
    // Completes a freshly copied info before Load succeeds; false fails Load with kNoInfo.
    virtual bool CompleteInfo() { return true; }

    // The guarded call; a negative entry index counts as a missing entry.
    template <class Fn, class Call>
    std::int32_t Guarded(int entry, const CrashContext& context, Call&& call)
    {
        return GuardedWithCrashCode<Fn>(entry, context, m_kind.failureCode, std::forward<Call>(call));
    }
    template <class Fn, class Call>
    std::int32_t GuardedWithCrashCode(int entry, const CrashContext& context, std::int32_t crashCode, Call&& call);
    // The wide entry of a pair when the module has it, else the other; -1 for neither.
    int PreferredEntry(int wide, int ansi);
    template <class Fn>
    Fn Entry(int entry) const { return reinterpret_cast<Fn>(m_entries[static_cast<std::size_t>(entry)]); }
    PlugInHost& Host() const { return m_host; }
    void AcquireUse();
    void ReleaseUse();
    PlugInInfo* MutableInfo() { return m_info.get(); }
    bool HandlesExceptions() const { return m_host.HostRecord().handleExceptions != 0; }

private:
    int LoadLocked();
    int FailLoad(int result);
    void ResolveEntries();
    void ClearEntries();
    // The crash guard's outcome bits; asks the module and offers the quarantine.
    std::uint32_t CrashOutcome(const CrashContext& context);
    void ApplyCrashOutcome(std::uint32_t outcome, bool unload);
    void CrashedWhileLoading();
    std::string CrashPath(const CrashContext& context) const;

    const PlugInKind& m_kind;
    PlugInHost& m_host;
    std::string m_path;
    void* m_module = nullptr;
    std::atomic<std::uint16_t> m_order{kDefaultOrder};
    std::atomic<std::uint16_t> m_state{kStateUsable};
    std::uint32_t m_sizeLow = 0;
    APL_FileTime m_time{};
    mutable std::recursive_mutex m_lock;
    mutable std::shared_mutex m_calls;
    std::atomic<bool> m_loaded{false};
    int m_uses = 0;              // under m_lock
    bool m_unloadPending = false; // under m_lock
    std::uint32_t m_pendingCrashOutcome = 0; // under m_lock
    std::string m_certification = "Uncertified";
    std::string m_company;
    std::vector<void*> m_entries;
    std::unique_ptr<PlugInInfo> m_info;
};

template <class Fn, class Call>
std::int32_t PlugIn::GuardedWithCrashCode(int entry, const CrashContext& context, std::int32_t crashCode, Call&& call)
{
    if (!IsUsable() || (!IsLoaded() && Load() != kLoaded))
        return m_kind.failureCode;
    bool crashed = false;
    std::int32_t result = 0;
    {
        std::shared_lock calls(m_calls);
        if (!IsLoaded())
            return m_kind.failureCode;
        const Fn function = entry < 0 ? nullptr : Entry<Fn>(entry);
        if (!function)
            return m_kind.missingCode;
        if (!HandlesExceptions())
            return call(function);
        CrashJournal::CallScope scope(m_kind.bit, m_path, CrashPath(context));
        try {
            result = call(function);
        } catch (...) {
            crashed = true;
        }
    }
    if (crashed) {
        HandleCrash(context);
        return crashCode;
    }
    return result;
}

} // namespace plugins
