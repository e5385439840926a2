#include "plugins/host/PlugIn.h"

#include "core/settings/RegSettings.h"
#include "platform/diag/DebugOutput.h"
#include "platform/text/Utf.h"
#include "plugins/host/InfoCacheBlocks.h"
#include "plugins/host/PlugInFileSelection.h"
#include "plugins/host/PlugInQuarantine.h"

#include <algorithm>
#include <cctype>
#include <dlfcn.h>
#include <strings.h>
#include <utility>

namespace plugins {

namespace {

void Trace(const char* format, const std::string& name, const char* detail = "")
{
    std::string text(format);
    text.replace(text.find("%s"), 2, name);
    if (const std::size_t more = text.find("%s"); more != std::string::npos)
        text.replace(more, 2, detail);
    OutputDebugStringA(text.c_str());
}

std::u16string Cut(std::u16string text, std::size_t capacity)
{
    if (capacity == 0)
        return {};
    if (text.size() >= capacity)
        text.resize(capacity - 1);
    return text;
}

} // namespace

PlugIn::PlugIn(const PlugInKind& kind, PlugInHost& host)
    : m_kind(kind), m_host(host), m_entries(kind.entries.size(), nullptr)
{
}

PlugIn::~PlugIn()
{
    Unload();
}

std::string PlugIn::FileName() const
{
    return FileNameOf(m_path);
}

void PlugIn::SetFile(const std::string& path, std::uint32_t sizeLow, APL_FileTime time)
{
    m_path = path;
    m_sizeLow = sizeLow;
    m_time = time;
}

void PlugIn::SetUsable(bool usable)
{
    if (usable)
        m_state.fetch_or(kStateUsable);
    else
        m_state.fetch_and(static_cast<std::uint16_t>(~kStateUsable));
}

void PlugIn::SetCertificationTexts(std::string certification, std::string company)
{
    std::lock_guard lock(m_lock);
    m_certification = std::move(certification);
    m_company = std::move(company);
}

bool PlugIn::SortsBefore(const PlugIn& other) const
{
    if (Order() != other.Order())
        return Order() < other.Order();
    return strcasecmp(FileName().c_str(), other.FileName().c_str()) < 0;
}

int PlugIn::Load()
{
    int result = kNotLoadable;
    std::uint32_t crash = 0;
    {
        std::unique_lock calls(m_calls);
        std::lock_guard lock(m_lock);
        result = LoadLocked();
        crash = std::exchange(m_pendingCrashOutcome, 0);
    }
    if (crash)
        ApplyCrashOutcome(crash, false);
    return result;
}

int PlugIn::FailLoad(int result)
{
    ClearEntries();
    if (m_module)
        dlclose(m_module);
    m_module = nullptr;
    return result;
}

int PlugIn::LoadLocked()
{
    if (m_module && HasRequiredEntries() && m_info) {
        m_loaded = true;
        return kLoaded;
    }
    if (!m_module) {
        Trace("PIM: Loading %s\n", FileName());
        m_module = dlopen(m_path.c_str(), RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE);
        if (!m_module) {
            const char* error = dlerror();
            Trace("PIM: LoadLibrary failed on %s: %s\n", FileName(), error ? error : "");
            return kNotLoadable;
        }
        ResolveEntries();
        if (!HasRequiredEntries())
            return FailLoad(kMissingEntries);
        std::int32_t init = -1;
        try {
            init = Entry<APL_Init_t>(0)(&m_host.HostRecord());
        } catch (...) {
            CrashedWhileLoading();
        }
        if (init != 0)
            return FailLoad(kInitFailed);
        std::uint16_t flags = kStateDescribed;
        if (m_entries[static_cast<std::size_t>(m_kind.EntryIndex("ShowPlugInDialog"))])
            flags |= kStateHasDialog;
        if (m_entries[static_cast<std::size_t>(m_kind.EntryIndex("Help"))])
            flags |= kStateHasHelp;
        m_state.fetch_or(flags);
        m_info.reset();
    }
    void* record = nullptr;
    std::int32_t answer = -1;
    try {
        answer = Entry<APL_GetPlugInInfo_t>(2)(&record);
    } catch (...) {
        CrashedWhileLoading();
    }
    if (answer != 0 || !record) {
        m_info.reset();
        return FailLoad(kNoInfo);
    }
    m_info = PlugInInfo::CopyFromModule(m_kind, record);
    if (!m_info || !CompleteInfo()) {
        m_info.reset();
        return FailLoad(kNoInfo);
    }
    m_loaded = true;
    return kLoaded;
}

void PlugIn::ResolveEntries()
{
    for (std::size_t i = 0; i < m_entries.size(); ++i)
        m_entries[i] = dlsym(m_module, m_kind.entries[i].name);
}

void PlugIn::ClearEntries()
{
    std::fill(m_entries.begin(), m_entries.end(), nullptr);
}

bool PlugIn::HasRequiredEntries() const
{
    bool pairSeen = false;
    bool pairFound = false;
    for (std::size_t i = 0; i < m_entries.size(); ++i) {
        switch (m_kind.entries[i].need) {
        case EntryNeed::Required:
            if (!m_entries[i])
                return false;
            break;
        case EntryNeed::OneOfPair:
            pairSeen = true;
            pairFound = pairFound || m_entries[i];
            break;
        case EntryNeed::Optional:
            break;
        }
    }
    return !pairSeen || pairFound;
}

void PlugIn::AcquireUse()
{
    std::lock_guard lock(m_lock);
    ++m_uses;
}

void PlugIn::ReleaseUse()
{
    bool unload = false;
    {
        std::lock_guard lock(m_lock);
        unload = --m_uses == 0 && m_unloadPending;
        m_unloadPending = m_unloadPending && !unload;
    }
    if (unload)
        Unload();
}

void PlugIn::Unload()
{
    {
        std::lock_guard lock(m_lock);
        if (m_uses > 0) {
            m_unloadPending = true;
            return;
        }
    }
    std::unique_lock calls(m_calls);
    std::lock_guard lock(m_lock);
    if (m_module) {
        if (const auto free = Entry<APL_Free_t>(1)) {
            try {
                free();
            } catch (...) {
                // A module that fails on its way out is unloaded all the same.
            }
        }
    }
    m_loaded = false;
    if (m_module) {
        Trace("PIM: Unloading %s\n", FileName());
        dlclose(m_module);
        m_module = nullptr;
    }
    ClearEntries();
}

bool PlugIn::ReloadInfo()
{
    if (Load() != kLoaded)
        return false;
    {
        std::unique_lock calls(m_calls);
        std::lock_guard lock(m_lock);
        m_info.reset();
    }
    return Load() == kLoaded;
}

void PlugIn::FreeInfo()
{
    std::lock_guard lock(m_lock);
    m_info.reset();
}

bool PlugIn::SaveCachedInfo(RegSettings& cache) const
{
    std::vector<std::uint8_t> value;
    value.reserve(1024);
    CacheHeader header{Order(), State(), m_sizeLow, m_time, m_kind.cacheVersion};
    AppendHeaderBlock(value, header);
    {
        std::lock_guard lock(m_lock);
        if (m_info && IsDescribed())
            m_info->AppendBlocks(value);
    }
    const std::u16string name = text::ToUtf16(m_path);
    return cache.WriteBinary(name.c_str(), value.data(), static_cast<DWORD>(value.size())) == 0;
}

bool PlugIn::LoadCachedInfo(const RegSettings& cache)
{
    DWORD size = 0;
    const std::u16string name = text::ToUtf16(m_path);
    std::unique_ptr<BYTE[]> bytes = cache.ReadValueAlloc(name.c_str(), &size);
    if (!bytes)
        return false;
    BlockSequence blocks(std::span<const std::uint8_t>(bytes.get(), size));
    const auto headerBlock = blocks.Next();
    if (!headerBlock || headerBlock->size() < kCacheHeaderSize)
        return false;
    const std::optional<CacheHeader> header = ParseHeaderBlock(*headerBlock);
    if (!header)
        return false;
    SetOrder(header->order);
    if (header->sizeLow != m_sizeLow || header->time.low != m_time.low || header->time.high != m_time.high ||
        header->version < m_kind.cacheVersion)
        return false;
    std::lock_guard lock(m_lock);
    m_info.reset();
    m_state.store(header->state);
    if (!(header->state & kStateDescribed))
        return true;
    m_info = PlugInInfo::ParseBlocks(m_kind, blocks.Rest());
    return m_info != nullptr;
}

std::u16string PlugIn::GetInfoText(int code, std::size_t capacity) const
{
    std::lock_guard lock(m_lock);
    switch (code) {
    case 0:
        return Cut(text::ToUtf16(FileName()), capacity);
    case 2:
        return m_info ? Cut(text::ToUtf16(m_info->Name()), capacity) : std::u16string();
    case 3: {
        if (!m_info || (m_kind.style != RecordStyle::Format88 && m_kind.style != RecordStyle::Encoder68))
            return {};
        std::u16string text;
        std::size_t remaining = capacity;
        const auto add = [&](const char* shortName) {
            std::u16string item = text::ToUtf16(std::string(shortName, strnlen(shortName, 8)));
            if (!text.empty())
                item.insert(item.begin(), u' ');
            if (item.size() < remaining) {
                text += item;
                remaining -= item.size();
            }
        };
        for (const FormatRecord& format : m_info->Formats())
            add(format.record.shortName);
        for (std::size_t i = 0; i < m_info->RawRecords().size(); ++i)
            add(m_info->EncoderFormat(i)->shortName);
        for (char16_t& c : text)
            if (c < 128)
                c = static_cast<char16_t>(std::toupper(c));
        return text;
    }
    case 4: {
        if (m_kind.style != RecordStyle::Format88 && m_kind.style != RecordStyle::Encoder68)
            return {};
        const std::size_t slash = m_path.rfind('/');
        return Cut(text::ToUtf16(slash == std::string::npos ? std::string() : m_path.substr(0, slash)), capacity);
    }
    default:
        return {};
    }
}

std::int32_t PlugIn::ShowPlugInDialog(void* parent)
{
    const int entry = m_kind.EntryIndex("ShowPlugInDialog");
    if (!Entry<APL_ShowPlugInDialog_t>(entry))
        Load();
    if (m_kind.bit == APL_KIND_CAMERA)
        return Guarded<DCP_ShowPlugInDialog_t>(entry, {}, [&](auto show) { return show(parent, -1); });
    return Guarded<APL_ShowPlugInDialog_t>(entry, {}, [&](auto show) { return show(parent); });
}

std::int32_t PlugIn::Help(void* parent, std::int32_t a, std::int32_t b)
{
    const int entry = m_kind.EntryIndex("Help");
    if (!Entry<APL_Help_t>(entry))
        Load();
    return Guarded<APL_Help_t>(entry, {}, [&](auto help) { return help(parent, a, b); });
}

std::string PlugIn::GetErrorText(std::int32_t code, std::int32_t capacity)
{
    const int entry = m_kind.EntryIndex("GetError");
    if (entry < 0 || code > APL_OWN_ERROR_FIRST || capacity <= 0)
        return {};
    std::string text(static_cast<std::size_t>(capacity), '\0');
    const std::int32_t answer = Guarded<APL_GetError_t>(
        entry, {}, [&](auto getError) { return getError(code, text.data(), capacity); });
    if (answer != 0)
        return {};
    text.resize(strnlen(text.c_str(), text.size()));
    return text;
}

std::string PlugIn::CrashPath(const CrashContext& context) const
{
    if (!context.file.empty())
        return context.file;
    return context.image ? m_host.Quarantine().PathOfImage(context.image) : std::string();
}

std::uint32_t PlugIn::CrashOutcome(const CrashContext& context)
{
    std::lock_guard lock(m_lock);
    if (!IsUsable())
        return 0;
    std::uint32_t outcome = APL_CRASH_REPORT;
    const int handlerIndex = m_kind.EntryIndex("ErrorHandler");
    if (const auto handler = Entry<APL_ErrorHandler_t>(handlerIndex)) {
        std::int32_t quiet = m_host.HostRecord().quiet;
        try {
            outcome = static_cast<std::uint32_t>(handler(&quiet));
        } catch (...) {
            outcome |= APL_CRASH_REPORT;
        }
    }
    PlugInQuarantine& quarantine = m_host.Quarantine();
    const bool unattended = m_host.IsUnattended();
    if (!context.file.empty() ? quarantine.OfferQuarantine(*this, context.file, unattended)
                              : context.image && quarantine.OfferQuarantineForImage(*this, context.image, unattended))
        outcome = 0;
    return outcome;
}

void PlugIn::ApplyCrashOutcome(std::uint32_t outcome, bool unload)
{
    // No lock of this plug-in is held here: the report may ask the user, who
    // may switch the plug-in off, which unloads it.
    if (outcome & APL_CRASH_REPORT)
        m_host.ReportCrash(*this);
    if (outcome & (APL_CRASH_DISABLE_ALWAYS | APL_CRASH_DISABLE_THIS_RUN)) {
        SetUsable(false);
        if (unload)
            Unload();
    }
    if (outcome & APL_CRASH_DISABLE_ALWAYS)
        m_host.SaveCachedInfoOfKinds(0xFFFFFFFFu);
}

void PlugIn::HandleCrash(const CrashContext& context)
{
    ApplyCrashOutcome(CrashOutcome(context), true);
}

void PlugIn::CrashedWhileLoading()
{
    // Load holds the call gate and frees the module itself; the outcome is
    // applied when Load has let go of its locks.
    m_pendingCrashOutcome |= CrashOutcome({});
}

int PlugIn::PreferredEntry(int wide, int ansi)
{
    if (IsUsable() && !IsLoaded())
        Load();
    std::shared_lock calls(m_calls);
    if (m_entries[static_cast<std::size_t>(wide)])
        return wide;
    return m_entries[static_cast<std::size_t>(ansi)] ? ansi : -1;
}

} // namespace plugins
