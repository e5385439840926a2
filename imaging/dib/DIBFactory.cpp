#include "imaging/dib/DIBFactory.h"

#include "imaging/dib/DIB.h"
#include "imaging/dib/ImagingTrace.h"
#include "imaging/dib/PixelFormat.h"
#include "imaging/dib/PixelMemory.h"

#include <cstring>
#include <new>
#include <optional>
#include <utility>

namespace {

std::mutex g_instanceMutex;
std::shared_ptr<CDIBFactory> g_instance;

// Copies the meaningful bytes of every row; the two bitmaps may lay their rows
// out at different strides (banded, aligned or standard).
void CopyRows(const CDIB& source, CDIB& target)
{
    const auto bytes = static_cast<std::size_t>(StandardStride(source.GetWidth(), source.GetBitCount()));
    for (std::int32_t i = 0; i < source.GetHeight(); ++i)
        std::memcpy(target.GetRow(i), source.GetRow(i), bytes);
}

int MulDiv(std::int64_t a, std::int64_t b, std::int64_t c)
{
    return static_cast<int>((a * b + c / 2) / c);
}

} // namespace

std::recursive_mutex& CDIBFactory::Mutex()
{
    static std::recursive_mutex mutex;
    return mutex;
}

bool CDIBFactory::CreateInstance()
{
    std::lock_guard lock(g_instanceMutex);
    if (!g_instance)
        g_instance.reset(new CDIBFactory);
    return true;
}

std::shared_ptr<CDIBFactory> CDIBFactory::GetInstance()
{
    std::lock_guard lock(g_instanceMutex);
    return g_instance;
}

void CDIBFactory::ReleaseInstanceRef(std::shared_ptr<CDIBFactory>& instance)
{
    instance.reset();
}

bool CDIBFactory::DestroyInstance()
{
    std::shared_ptr<CDIBFactory> last;
    {
        std::lock_guard lock(g_instanceMutex);
        last = std::exchange(g_instance, nullptr);
    }
    return true;
}

CDIBFactory::~CDIBFactory()
{
    // Bitmaps that callers still hold outlive the registry; they simply stop
    // being registered.
    std::map<const void*, EntryList> registry;
    std::lock_guard lock(Mutex());
    for (auto& [key, list] : m_registry) {
        for (Entry& entry : list)
            entry.handle.m_block->registeredWith = nullptr;
    }
    registry.swap(m_registry);
    registry.clear();
}

CDIBFactory::Entry* CDIBFactory::FindEntry(EntryList& list, std::int32_t width, std::int32_t height, int bits)
{
    for (Entry& entry : list) {
        if (entry.width == width && entry.height == height && entry.bits == bits)
            return &entry;
    }
    return nullptr;
}

CDIBPtr CDIBFactory::Adopt(std::unique_ptr<CDIB> dib)
{
    const void* key = dib->GetRegistryKey();
    Entry entry{CDIBPtr(dib.get()), dib->GetWidth(), dib->GetHeight(), dib->GetBitCount()};
    dib.release();
    entry.handle.m_block->registeredWith = this;
    CDIBPtr handle = entry.handle;
    m_registry[key].push_back(std::move(entry));
    return handle;
}

CDIBPtr CDIBFactory::Register(std::unique_ptr<CDIB> dib)
{
    if (!dib || !dib->GetRegistryKey())
        return {};
    std::lock_guard lock(Mutex());
    auto found = m_registry.find(dib->GetRegistryKey());
    if (found != m_registry.end()) {
        if (Entry* same = FindEntry(found->second, dib->GetWidth(), dib->GetHeight(), dib->GetBitCount())) {
            dib->Detach();
            return same->handle;
        }
    }
    return Adopt(std::move(dib));
}

CDIBPtr CDIBFactory::Fail()
{
    m_allocationFailed = true;
    return {};
}

CDIBPtr CDIBFactory::GetDIB(std::int32_t width, std::int32_t height, int bits, std::uint32_t colours,
                            const RGBQUAD* palette, BYTE* pixels, bool grey, bool allowBands, std::uint32_t flags)
{
    if (!IsValidGeometry(width, height, bits) || colours > 256)
        return {};
    std::lock_guard lock(Mutex());
    if (pixels) {
        auto found = m_registry.find(pixels);
        if (found != m_registry.end() && !found->second.empty()) {
            if (Entry* same = FindEntry(found->second, width, height, bits))
                return same->handle;
            // Memory of a registered bitmap asked for with another geometry: a view,
            // refused when it would reach past that bitmap's memory.
            try {
                auto view = CDIB::CDIBView(width, height, bits, colours, palette, grey, found->second.front().handle, 0);
                return view ? Adopt(std::move(view)) : CDIBPtr();
            } catch (const std::bad_alloc&) {
                return Fail();
            }
        }
    }
    std::unique_ptr<CDIB> dib;
    try {
        dib = std::make_unique<CDIB>(width, height, bits, colours, palette, pixels, grey,
                                     m_bandingSwitch && allowBands, flags);
    } catch (const std::bad_alloc&) {
        m_allocationFailed = true;
        ImagingTrace("CDIBFactory::GetDIB: DIB allocation failed (%d x %d x %d BPP - %d KB)\n", width, height, bits,
                     MulDiv(std::int64_t(width) * bits, height, 8192));
        ReportDIBs();
        return {};
    }
    return Adopt(std::move(dib));
}

CDIBPtr CDIBFactory::GetGreyDIB8(std::int32_t width, std::int32_t height, BYTE* pixels)
{
    RGBQUAD ramp[256];
    for (int i = 0; i < 256; ++i)
        ramp[i] = RGBQUAD{BYTE(i), BYTE(i), BYTE(i), 0};
    return GetDIB(width, height, 8, 256, ramp, pixels);
}

CDIBPtr CDIBFactory::GetBandedDIB(std::int32_t width, std::int32_t height, int bits)
{
    if (!IsValidGeometry(width, height, bits))
        return {};
    std::lock_guard lock(Mutex());
    std::unique_ptr<CDIB> dib;
    try {
        dib = CDIB::CDIBBanded(width, height, bits);
    } catch (const std::bad_alloc&) {
    }
    return dib ? Adopt(std::move(dib)) : Fail();
}

CDIBPtr CDIBFactory::GetDIBView(std::int32_t width, std::int32_t height, int bits, std::uint32_t colours,
                                const RGBQUAD* palette, bool grey, const CDIBPtr& parent, std::int64_t byteOffset)
{
    try {
        return Register(CDIB::CDIBView(width, height, bits, colours, palette, grey, parent, byteOffset));
    } catch (const std::bad_alloc&) {
        std::lock_guard lock(Mutex());
        return Fail();
    }
}

CDIBPtr CDIBFactory::GetDIBFromMemory(const BITMAPINFO* header, BYTE* pixels)
{
    if (!pixels || !header)
        return {};
    const BITMAPINFOHEADER& h = header->bmiHeader;
    const std::int32_t height = h.biHeight < 0 ? -h.biHeight : h.biHeight;
    std::lock_guard lock(Mutex());
    try {
        auto found = m_registry.find(pixels);
        if (found != m_registry.end() && !found->second.empty()) {
            if (Entry* same = FindEntry(found->second, h.biWidth, height, h.biBitCount))
                return same->handle;
            auto shared = CDIB::CDIBShared(header, found->second.front().handle);
            return shared ? Adopt(std::move(shared)) : CDIBPtr();
        }
        auto dib = CDIB::CDIBFromMemory(header, pixels);
        return dib ? Adopt(std::move(dib)) : CDIBPtr();
    } catch (const std::bad_alloc&) {
        return Fail();
    }
}

CDIBPtr CDIBFactory::GetDIBFromHGLOBAL(std::span<const BYTE> block)
{
    const std::optional<PackedDIBLayout> layout = CheckPackedDIB(block.data(), block.size());
    if (!layout)
        return {};
    const BITMAPINFOHEADER& h = layout->header;
    const std::int32_t height = h.biHeight < 0 ? -h.biHeight : h.biHeight;
    std::vector<RGBQUAD> table(layout->tableEntries);
    if (!table.empty())
        std::memcpy(table.data(), block.data() + layout->tableOffset, table.size() * sizeof(RGBQUAD));
    CDIBPtr dib = GetDIB(h.biWidth, height, h.biBitCount, layout->tableEntries, table.empty() ? nullptr : table.data(),
                         nullptr, h.biCompression == BI_GREY16);
    if (!dib.IsValid())
        return dib;
    const BYTE* pixels = block.data() + layout->pixelOffset;
    for (std::int32_t i = 0; i < height; ++i)
        std::memcpy(dib->GetRow(i), pixels + std::int64_t(i) * layout->stride, static_cast<std::size_t>(layout->stride));
    return dib;
}

CDIBPtr CDIBFactory::GetDIBFromHBITMAP(HBITMAP section)
{
    BITMAP bm;
    std::lock_guard lock(Mutex());
    if (GetObject(section, sizeof bm, &bm) == 0)
        return {};
    const bool deleteAfterCopy = m_registry.find(bm.bmBits) == m_registry.end();
    try {
        return Register(CDIB::CDIBFromHBITMAP(section, deleteAfterCopy));
    } catch (const std::bad_alloc&) {
        return Fail();
    }
}

CDIBPtr CDIBFactory::CopyDIB(const CDIBPtr& source)
{
    if (!source.IsValid() || !source->GetBitmapInfo())
        return {};
    const CDIB& src = *source;
    const bool palette = src.GetBitCount() <= 8;
    CDIBPtr copy = GetDIB(src.GetWidth(), src.GetHeight(), src.GetBitCount(), palette ? src.GetColorCount() : 0,
                          palette ? src.GetColorTable() : nullptr, nullptr, src.GetPixelFormat() == PF_GREY16);
    if (!copy.IsValid()) {
        std::lock_guard lock(Mutex());
        return Fail();
    }
    CopyRows(src, *copy);
    copy->AddFlags(src.GetFlags());
    return copy;
}

CDIBPtr CDIBFactory::GetDIBOverMemory(const BITMAPINFO* header, BYTE* pixels)
{
    CDIBPtr dib = GetDIBFromMemory(header, pixels);
    if (dib.IsValid())
        dib->Detach();
    return dib;
}

CDIBPtr CDIBFactory::GetDIBOverPixels(std::int32_t width, std::int32_t height, int bits, std::uint32_t colours,
                                      const RGBQUAD* palette, BYTE* pixels, bool grey)
{
    CDIBPtr dib = GetDIB(width, height, bits, colours, palette, pixels, grey);
    if (dib.IsValid())
        dib->Detach();
    return dib;
}

BYTE* CDIBFactory::TakeBits(CDIBPtr& handle)
{
    if (!handle.IsValid())
        return nullptr;
    std::lock_guard lock(Mutex());
    // Only this handle and the registry hold the bitmap: its block can be given away.
    BYTE* bits = handle.UseCount() < 3 ? handle->DetachBits() : handle->CopyBits();
    if (!bits) {
        m_allocationFailed = true;
        return nullptr;
    }
    handle.Release();
    return bits;
}

void CDIBFactory::ClearAllocationFailed()
{
    std::lock_guard lock(Mutex());
    m_allocationFailed = false;
}

bool CDIBFactory::HasAllocationFailed()
{
    std::lock_guard lock(Mutex());
    return m_allocationFailed;
}

void CDIBFactory::SetBandingSwitch(bool on)
{
    std::lock_guard lock(Mutex());
    m_bandingSwitch = on;
}

bool CDIBFactory::GetBandingSwitch()
{
    std::lock_guard lock(Mutex());
    return m_bandingSwitch;
}

void CDIBFactory::SetPixelMemoryBudget(std::uint64_t bytes)
{
    PixelMemory::SetBudget(bytes);
}

std::size_t CDIBFactory::GetRegisteredCount()
{
    std::lock_guard lock(Mutex());
    std::size_t count = 0;
    for (const auto& [key, list] : m_registry)
        count += list.size();
    return count;
}

void CDIBFactory::ReportDIBs()
{
    std::lock_guard lock(Mutex());
    ImagingTrace("----------------------\n");
    ImagingTrace("CDIBFactory DIB Report\n");
    ImagingTrace("----------------------\n");
    struct Range {
        const BYTE* start;
        const BYTE* end;
    };
    std::vector<Range> counted;
    int count = 0;
    double megabytes = 0.0;
    for (const auto& [key, list] : m_registry) {
        for (const Entry& entry : list) {
            const auto* start = static_cast<const BYTE*>(entry.handle->GetRegistryKey());
            bool shared = false;
            for (const Range& range : counted)
                shared = shared || (start >= range.start && start <= range.end);
            if (shared)
                continue;
            const std::int64_t size = entry.handle->GetImageSize();
            ++count;
            megabytes += double(size) / 1048576.0;
            counted.push_back({start, start + size});
        }
    }
    ImagingTrace("Total: %d DIBs, %.1f MB\n", count, megabytes);
    ImagingTrace("----------------------\n\n");
}

void CDIBFactory::OnDIBReleased(DIBBlock* block)
{
    block->registeredWith = nullptr;
    CDIBPtr last;
    auto found = m_registry.find(block->dib->GetRegistryKey());
    if (found == m_registry.end())
        return;
    EntryList& list = found->second;
    for (auto it = list.begin(); it != list.end(); ++it) {
        if (it->handle.m_block == block) {
            last = std::move(it->handle);
            list.erase(it);
            break;
        }
    }
    if (list.empty())
        m_registry.erase(found);
    // `last` goes here, after the registry is consistent again: ending the
    // bitmap may release a parent and re-enter this function.
}

CDIBPtr DIBMakeContiguous(const CDIBPtr& handle)
{
    if (!handle.IsValid() || !handle->IsBanded())
        return handle;
    auto factory = CDIBFactory::GetInstance();
    if (!factory)
        return {};
    CDIBPtr copy = factory->GetDIB(handle->GetWidth(), handle->GetHeight(), handle->GetBitCount(), 0, nullptr,
                                   nullptr, false, false);
    if (copy.IsValid()) {
        copy->AddFlags(handle->GetFlags());
        CopyRows(*handle, *copy);
    }
    return copy;
}

CDIBPtr DIBCopyRows(const CDIBPtr& handle)
{
    auto factory = CDIBFactory::GetInstance();
    if (!handle.IsValid() || !factory)
        return {};
    CDIBPtr copy = factory->GetDIB(handle->GetWidth(), handle->GetHeight(), handle->GetBitCount());
    if (copy.IsValid()) {
        copy->AddFlags(handle->GetFlags());
        CopyRows(*handle, *copy);
    }
    return copy;
}
