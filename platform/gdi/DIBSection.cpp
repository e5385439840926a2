#include "platform/gdi/DIBSection.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <unordered_map>
#include <vector>

namespace {

// Larger sides are refused before any size is computed from them.
constexpr std::int64_t kMaxSide = 1 << 20;

struct FreeRows {
    void operator()(BYTE* rows) const noexcept { std::free(rows); }
};

struct Section {
    std::vector<BYTE> header; // BITMAPINFOHEADER and colour table
    std::unique_ptr<BYTE, FreeRows> rows;
    std::int64_t stride = 0;

    const BITMAPINFOHEADER& Header() const { return *reinterpret_cast<const BITMAPINFOHEADER*>(header.data()); }
    const RGBQUAD* Colors() const { return reinterpret_cast<const RGBQUAD*>(header.data() + sizeof(BITMAPINFOHEADER)); }
    DWORD ColorCount() const { return DibColorEntries(Header()); }
};

class SectionTable {
public:
    HBITMAP Add(std::shared_ptr<Section> section)
    {
        std::lock_guard lock(m_mutex);
        const std::uintptr_t id = m_next++;
        m_sections.emplace(id, std::move(section));
        return reinterpret_cast<HBITMAP>(id);
    }

    std::shared_ptr<Section> Find(HBITMAP handle)
    {
        std::lock_guard lock(m_mutex);
        const auto found = m_sections.find(reinterpret_cast<std::uintptr_t>(handle));
        return found == m_sections.end() ? nullptr : found->second;
    }

    bool Remove(HBITMAP handle)
    {
        std::shared_ptr<Section> last;
        std::lock_guard lock(m_mutex);
        const auto found = m_sections.find(reinterpret_cast<std::uintptr_t>(handle));
        if (found == m_sections.end())
            return false;
        // The memory goes after the lock is left, when `last` does.
        last = std::move(found->second);
        m_sections.erase(found);
        return true;
    }

private:
    std::mutex m_mutex;
    std::unordered_map<std::uintptr_t, std::shared_ptr<Section>> m_sections;
    std::uintptr_t m_next = 1;
};

SectionTable& Sections()
{
    static SectionTable table;
    return table;
}

bool IsUncompressedLayout(DWORD compression)
{
    switch (compression) {
    case BI_RLE8:
    case BI_RLE4:
    case BI_BITFIELDS:
    case BI_JPEG:
    case BI_PNG: return false;
    default: return true;
    }
}

bool IsSectionDepth(int bits)
{
    switch (bits) {
    case 1: case 4: case 8: case 16: case 24: case 32: case 48: case 64: return true;
    default: return false;
    }
}

bool IsAcceptableHeader(const BITMAPINFOHEADER& h)
{
    const std::int64_t height = h.biHeight < 0 ? -std::int64_t(h.biHeight) : std::int64_t(h.biHeight);
    const bool tableFits = h.biBitCount > 8 || h.biClrUsed <= (1u << h.biBitCount);
    return h.biSize == sizeof(BITMAPINFOHEADER) && h.biPlanes == 1 && IsSectionDepth(h.biBitCount)
        && IsUncompressedLayout(h.biCompression) && h.biWidth >= 1 && h.biWidth <= kMaxSide && height >= 1
        && height <= kMaxSide && tableFits;
}

std::shared_ptr<Section> MakeSection(const BITMAPINFO& info)
{
    BITMAPINFOHEADER h = info.bmiHeader;
    if (h.biBitCount > 8)
        h.biClrUsed = h.biClrImportant = 0;
    auto section = std::make_shared<Section>();
    const DWORD entries = DibColorEntries(h);
    section->header.resize(sizeof h + sizeof(RGBQUAD) * entries);
    std::memcpy(section->header.data(), &h, sizeof h);
    std::memcpy(section->header.data() + sizeof h, info.bmiColors, sizeof(RGBQUAD) * entries);
    section->stride = DibRowBytes(h.biWidth, h.biBitCount);
    const std::int64_t height = h.biHeight < 0 ? -std::int64_t(h.biHeight) : std::int64_t(h.biHeight);
    section->rows.reset(static_cast<BYTE*>(std::calloc(static_cast<std::size_t>(height), section->stride)));
    return section->rows ? section : nullptr;
}

} // namespace

HBITMAP CreateDIBSection(const BITMAPINFO* info, void** bits)
{
    if (bits)
        *bits = nullptr;
    if (!info || !IsAcceptableHeader(info->bmiHeader))
        return nullptr;
    std::shared_ptr<Section> section = MakeSection(*info);
    if (!section)
        return nullptr;
    if (bits)
        *bits = section->rows.get();
    return Sections().Add(std::move(section));
}

int GetObject(HBITMAP handle, int bytes, void* out)
{
    const std::shared_ptr<Section> section = Sections().Find(handle);
    const bool knownSize = bytes == int(sizeof(DIBSECTION)) || bytes == int(sizeof(BITMAP));
    if (!section || !out || !knownSize)
        return 0;
    const BITMAPINFOHEADER& h = section->Header();
    DIBSECTION ds;
    ds.dsBm.bmWidth = h.biWidth;
    ds.dsBm.bmHeight = h.biHeight < 0 ? -h.biHeight : h.biHeight;
    ds.dsBm.bmWidthBytes = static_cast<LONG>(section->stride);
    ds.dsBm.bmPlanes = 1;
    ds.dsBm.bmBitsPixel = h.biBitCount;
    ds.dsBm.bmBits = section->rows.get();
    ds.dsBmih = h;
    ds.dsColors = section->ColorCount() ? section->Colors() : nullptr;
    if (bytes == int(sizeof(BITMAP)))
        std::memcpy(out, &ds.dsBm, sizeof ds.dsBm);
    else
        std::memcpy(out, &ds, sizeof ds);
    return bytes;
}

UINT GetDIBColorTable(HBITMAP handle, UINT first, UINT count, RGBQUAD* colours)
{
    const std::shared_ptr<Section> section = Sections().Find(handle);
    if (!section || !colours || first >= section->ColorCount())
        return 0;
    const UINT copied = std::min<UINT>(count, section->ColorCount() - first);
    std::memcpy(colours, section->Colors() + first, sizeof(RGBQUAD) * copied);
    return copied;
}

BOOL DeleteObject(HBITMAP handle)
{
    return Sections().Remove(handle) ? TRUE : FALSE;
}

std::shared_ptr<const void> RetainDIBSection(HBITMAP handle)
{
    return Sections().Find(handle);
}
