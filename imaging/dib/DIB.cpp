#include "imaging/dib/DIB.h"

#include "imaging/dib/GammaTable.h"
#include "imaging/dib/PixelMemory.h"

#include <cmath>
#include <cstring>
#include <new>
#include <stdexcept>

namespace {

constexpr std::int64_t kBandBytes = 0x400000;

std::uint64_t HeaderBytes(const BITMAPINFOHEADER& header)
{
    return sizeof(BITMAPINFOHEADER) + 4ull * ColorTableSize(header);
}

bool IsAcceptableHeader(const BITMAPINFO* info)
{
    if (!info)
        return false;
    const BITMAPINFOHEADER& h = info->bmiHeader;
    const std::int64_t height = h.biHeight < 0 ? -std::int64_t(h.biHeight) : h.biHeight;
    return IsValidGeometry(h.biWidth, height, h.biBitCount);
}

int RoundedMulDiv(std::int64_t a, std::int64_t b, std::int64_t c)
{
    return static_cast<int>((a * b + c / 2) / c);
}

} // namespace

CDIB::CDIB(std::int32_t width, std::int32_t height, int bits, std::uint32_t colours,
           const RGBQUAD* palette, BYTE* pixels, bool grey, bool bandFallback, std::uint32_t flags)
{
    if (!IsValidGeometry(width, height, bits) || colours > 256)
        throw std::invalid_argument("bitmap geometry");
    if (bits <= 8 && !palette)
        colours = 1u << bits;
    BuildHeader(width, height, bits, colours, grey, true);
    m_flags = flags;
    if (pixels) {
        m_bits = pixels;
        UpdatePadded();
    } else if (!AllocatePixels() && !(bandFallback && bits >= 48 && AllocateBands())) {
        throw std::bad_alloc();
    }
    FillColorTable(colours, palette);
}

CDIB::~CDIB()
{
    if (m_section) {
        if (m_owns)
            DeleteObject(m_section);
    } else if (!m_parent.IsValid() && m_owns) {
        PixelMemory::Free(m_bits);
    }
    FreeBands();
}

void CDIB::BuildHeader(std::int32_t width, std::int32_t height, int bits, std::uint32_t colours,
                       bool grey, bool ownAlphaCode)
{
    m_header.assign(sizeof(BITMAPINFOHEADER) + 4ull * colours, 0);
    BITMAPINFOHEADER h;
    h.biSize = sizeof(BITMAPINFOHEADER);
    h.biWidth = width;
    h.biHeight = height;
    h.biPlanes = 1;
    h.biBitCount = static_cast<WORD>(bits);
    h.biCompression = BI_RGB;
    h.biClrUsed = colours;
    h.biClrImportant = colours;
    if (grey)
        h.biCompression = BI_GREY16;
    if (bits == 48 || bits == 64)
        h.biCompression = BI_RGB16;
    if (bits == 32 && ownAlphaCode)
        h.biCompression = BI_BGRA32;
    std::memcpy(m_header.data(), &h, sizeof h);
}

void CDIB::CopyHeader(const BITMAPINFO* header)
{
    const std::uint64_t bytes = HeaderBytes(header->bmiHeader);
    m_header.assign(reinterpret_cast<const BYTE*>(header), reinterpret_cast<const BYTE*>(header) + bytes);
}

void CDIB::FillColorTable(std::uint32_t colours, const RGBQUAD* palette)
{
    if (colours == 0)
        return;
    RGBQUAD* table = GetBitmapInfo()->bmiColors;
    if (palette) {
        std::memcpy(table, palette, 4ull * colours);
    } else if (colours > 1) {
        for (std::uint32_t i = 0; i < colours; ++i) {
            const BYTE v = static_cast<BYTE>(RoundedMulDiv(i, 255, colours - 1));
            table[i] = RGBQUAD{v, v, v, 0};
        }
    }
}

bool CDIB::AllocatePixels()
{
    m_bits = static_cast<BYTE*>(PixelMemory::Allocate(static_cast<std::uint64_t>(GetImageSize())));
    UpdatePadded();
    return m_bits != nullptr;
}

void CDIB::UpdatePadded()
{
    m_padded = GetBitCount() == 32 && AlignedStride32(GetWidth()) != GetWidth() * 4;
}

std::unique_ptr<CDIB> CDIB::CDIBView(std::int32_t width, std::int32_t height, int bits,
                                     std::uint32_t colours, const RGBQUAD* palette, bool grey,
                                     const CDIBPtr& parent, std::int64_t byteOffset)
{
    if (!parent.IsValid() || !parent->GetBits() || byteOffset < 0 || colours > 256
        || !IsValidGeometry(width, height, bits))
        return nullptr;
    if (bits <= 8 && !palette)
        colours = 1u << bits;
    auto view = std::make_unique<CDIB>();
    view->BuildHeader(width, height, bits, colours, grey, false);
    if (byteOffset > parent->GetImageSize() || view->GetImageSize() > parent->GetImageSize() - byteOffset)
        return nullptr;
    view->m_parent = parent;
    view->m_bits = parent->m_bits + byteOffset;
    view->UpdatePadded();
    view->FillColorTable(colours, palette);
    return view;
}

std::unique_ptr<CDIB> CDIB::CDIBFromMemory(const BITMAPINFO* header, BYTE* pixels)
{
    if (!pixels || !IsAcceptableHeader(header))
        return nullptr;
    auto dib = std::make_unique<CDIB>();
    dib->CopyHeader(header);
    dib->m_bits = pixels;
    dib->UpdatePadded();
    return dib;
}

std::unique_ptr<CDIB> CDIB::CDIBShared(const BITMAPINFO* header, const CDIBPtr& parent)
{
    if (!parent.IsValid() || !parent->GetBits() || !IsAcceptableHeader(header))
        return nullptr;
    auto dib = std::make_unique<CDIB>();
    dib->CopyHeader(header);
    if (dib->GetImageSize() > parent->GetImageSize())
        return nullptr;
    dib->m_parent = parent;
    dib->m_bits = parent->m_bits;
    dib->m_padded = parent->m_padded;
    return dib;
}

std::unique_ptr<CDIB> CDIB::CDIBBanded(std::int32_t width, std::int32_t height, int bits)
{
    if (!IsValidGeometry(width, height, bits))
        return nullptr;
    const std::uint32_t colours = bits <= 8 ? 1u << bits : 0;
    auto dib = std::make_unique<CDIB>();
    dib->BuildHeader(width, height, bits, colours, false, true);
    if (!dib->AllocateBands())
        return nullptr;
    dib->UpdatePadded();
    dib->FillColorTable(colours, nullptr);
    return dib;
}

std::unique_ptr<CDIB> CDIB::CDIBFromHBITMAP(HBITMAP section, bool deleteAfterCopy)
{
    // Held before the query, so a delete on another thread cannot free the rows in between.
    std::shared_ptr<const void> rows = RetainDIBSection(section);
    DIBSECTION ds;
    if (!rows || GetObject(section, sizeof ds, &ds) == 0)
        return nullptr;
    auto dib = std::make_unique<CDIB>();
    const std::uint32_t entries = ColorTableSize(ds.dsBmih);
    dib->m_header.assign(sizeof(BITMAPINFOHEADER) + 4ull * entries, 0);
    std::memcpy(dib->m_header.data(), &ds.dsBmih, sizeof ds.dsBmih);
    GetDIBColorTable(section, 0, entries, dib->GetBitmapInfo()->bmiColors);
    if (!IsAcceptableHeader(dib->GetBitmapInfo()))
        return nullptr;
    if (ds.dsBmih.biBitCount != 32) {
        dib->m_bits = static_cast<BYTE*>(ds.dsBm.bmBits);
        dib->m_section = section;
        dib->m_sectionRows = std::move(rows);
        return dib;
    }
    dib->GetBitmapInfo()->bmiHeader.biCompression = BI_BGRA32;
    if (!dib->AllocatePixels())
        throw std::bad_alloc();
    const auto* source = static_cast<const BYTE*>(ds.dsBm.bmBits);
    for (std::int32_t i = 0; i < dib->GetHeight(); ++i)
        std::memcpy(dib->GetRow(i), source + std::int64_t(i) * ds.dsBm.bmWidthBytes, 4ull * dib->GetWidth());
    if (deleteAfterCopy)
        DeleteObject(section);
    return dib;
}

BITMAPINFO* CDIB::GetBitmapInfo()
{
    return m_header.empty() ? nullptr : reinterpret_cast<BITMAPINFO*>(m_header.data());
}

const BITMAPINFO* CDIB::GetBitmapInfo() const
{
    return m_header.empty() ? nullptr : reinterpret_cast<const BITMAPINFO*>(m_header.data());
}

std::int32_t CDIB::GetWidth() const
{
    const BITMAPINFO* info = GetBitmapInfo();
    return info ? std::abs(info->bmiHeader.biWidth) : 0;
}

std::int32_t CDIB::GetHeight() const
{
    const BITMAPINFO* info = GetBitmapInfo();
    return info ? std::abs(info->bmiHeader.biHeight) : 0;
}

int CDIB::GetBitCount() const
{
    const BITMAPINFO* info = GetBitmapInfo();
    return info ? info->bmiHeader.biBitCount : 0;
}

void CDIB::GetBounds(RECT* rect) const
{
    if (rect)
        *rect = GetRect();
}

double CDIB::GetDiagonal() const
{
    return std::hypot(double(GetWidth()), double(GetHeight()));
}

bool CDIB::IsInside(std::int32_t x, std::int32_t y) const
{
    return x >= 0 && x < GetWidth() && y >= 0 && y < GetHeight();
}

bool CDIB::SameSize(const CDIBPtr& other) const
{
    return other.IsValid() && other->GetWidth() == GetWidth() && other->GetHeight() == GetHeight();
}

std::uint32_t CDIB::GetColorCount() const
{
    const BITMAPINFO* info = GetBitmapInfo();
    return info ? ColorTableSize(info->bmiHeader) : 0;
}

RGBQUAD* CDIB::GetColorTable()
{
    return GetColorCount() ? GetBitmapInfo()->bmiColors : nullptr;
}

const RGBQUAD* CDIB::GetColorTable() const
{
    return GetColorCount() ? GetBitmapInfo()->bmiColors : nullptr;
}

int CDIB::GetChannelCount() const
{
    switch (GetPixelFormat()) {
    case PF_BGRA32:
    case PF_RGBA64: return 4;
    case PF_GREY1: case PF_GREY4: case PF_GREY8: case PF_GREY16:
    case PF_PALETTE1: case PF_PALETTE4: case PF_PALETTE8: return 1;
    default: return 3;
    }
}

bool CDIB::Is16BitPerChannel() const
{
    const int code = GetPixelFormat();
    return code == PF_RGBA64 || code == PF_GREY16;
}

bool CDIB::HasAlpha() const
{
    const int code = GetPixelFormat();
    return code == PF_BGRA32 || code == PF_RGBA64;
}

bool CDIB::IsGrey() const
{
    const BITMAPINFO* info = GetBitmapInfo();
    return info && (info->bmiHeader.biCompression == BI_GREY16 || IsGreyColorTable(info));
}

std::int32_t CDIB::GetStride() const
{
    const int bits = GetBitCount();
    const std::int64_t standard = StandardStride(GetWidth(), bits);
    if (IsBanded())
        return static_cast<std::int32_t>((standard + 15) / 16 * 16);
    if (bits == 32)
        return AlignedStride32(GetWidth());
    return static_cast<std::int32_t>(standard);
}

std::int64_t CDIB::GetImageSize() const
{
    return std::int64_t(GetHeight()) * GetStride();
}

std::int64_t CDIB::GetPackedImageSize() const
{
    return std::int64_t(GetHeight()) * StandardStride(GetWidth(), GetBitCount());
}

const void* CDIB::GetRegistryKey() const
{
    return IsBanded() ? static_cast<const void*>(m_bands.front().memory) : m_bits;
}

BYTE* CDIB::GetRow(std::int32_t i)
{
    return const_cast<BYTE*>(static_cast<const CDIB*>(this)->GetRow(i));
}

const BYTE* CDIB::GetRow(std::int32_t i) const
{
    if (i < 0 || i >= GetHeight())
        return nullptr;
    if (IsBanded()) {
        const std::int32_t perBand = m_bands.front().rows;
        const Band& band = m_bands[i / perBand];
        return band.memory + std::int64_t(i % perBand) * band.stride;
    }
    return m_bits ? m_bits + std::int64_t(i) * GetStride() : nullptr;
}

void CDIB::GetPixel(std::int32_t x, std::int32_t y, BYTE rgb[3], std::uint64_t* raw64,
                    std::uint32_t* raw32) const
{
    const BYTE* row = IsInside(x, y) ? GetRow(GetHeight() - 1 - y) : nullptr;
    if (!row) {
        rgb[0] = rgb[1] = rgb[2] = 0;
        return;
    }
    const RGBQUAD* table = GetColorTable();
    auto fromTable = [&](std::uint32_t index) {
        const RGBQUAD entry = index < GetColorCount() ? table[index] : RGBQUAD{};
        rgb[0] = entry.rgbBlue;
        rgb[1] = entry.rgbGreen;
        rgb[2] = entry.rgbRed;
    };
    switch (GetBitCount()) {
    case 1: fromTable((row[x >> 3] >> (7 - (x & 7))) & 1); break;
    case 4: fromTable((row[x >> 1] >> ((x & 1) ? 0 : 4)) & 15); break;
    case 8: fromTable(row[x]); break;
    case 15:
    case 16: {
        std::uint16_t v;
        std::memcpy(&v, row + 2 * x, 2);
        rgb[0] = static_cast<BYTE>(v << 3);
        rgb[1] = static_cast<BYTE>((v >> 2) & 0xF8);
        rgb[2] = static_cast<BYTE>((v >> 7) & 0xF8);
        break;
    }
    case 24: std::memcpy(rgb, row + 3 * x, 3); break;
    case 32:
        std::memcpy(rgb, row + 4 * x, 3);
        if (raw32)
            std::memcpy(raw32, row + 4 * x, 4);
        break;
    case 64: {
        const BYTE* p = row + 8 * x;
        rgb[0] = p[5];
        rgb[1] = p[3];
        rgb[2] = p[1];
        if (raw64)
            std::memcpy(raw64, p, 8);
        break;
    }
    default: break;
    }
}

RGBQUAD CDIB::GetPixelBGRA(std::int32_t x, std::int32_t y) const
{
    const int code = GetPixelFormat();
    const BYTE* row = IsInside(x, y) ? GetRow(GetHeight() - 1 - y) : nullptr;
    if (row && code == PF_RGBA64) {
        const BYTE* p = row + 8 * x;
        return RGBQUAD{p[5], p[3], p[1], p[7]};
    }
    if (row && code == PF_BGRA32) {
        RGBQUAD q;
        std::memcpy(&q, row + 4 * x, 4);
        return q;
    }
    BYTE rgb[3] = {0, 0, 0};
    GetPixel(x, y, rgb);
    return RGBQUAD{rgb[0], rgb[1], rgb[2], 255};
}

void CDIB::SetPixel24(std::int32_t x, std::int32_t y, const BYTE bgr[3])
{
    std::memcpy(m_bits + std::int64_t(GetHeight() - 1 - y) * GetStride() + 3 * x, bgr, 3);
}

BYTE* CDIB::DetachBits()
{
    if (!m_parent.IsValid() && !m_section && m_bits && m_owns) {
        m_owns = false;
        return m_bits;
    }
    return CopyBits();
}

BYTE* CDIB::CopyBits() const
{
    auto* copy = static_cast<BYTE*>(PixelMemory::Allocate(static_cast<std::uint64_t>(GetImageSize())));
    if (!copy)
        return nullptr;
    const std::int32_t stride = GetStride();
    for (std::int32_t i = 0; i < GetHeight(); ++i)
        std::memcpy(copy + std::int64_t(i) * stride, GetRow(i), stride);
    return copy;
}

std::vector<BYTE> CDIB::CopyBitsPacked() const
{
    std::vector<BYTE> packed;
    if (!m_bits && !IsBanded())
        return packed;
    try {
        packed.resize(static_cast<std::size_t>(GetPackedImageSize()));
    } catch (const std::bad_alloc&) {
        return {};
    }
    CopyBitsPackedTo(packed.data());
    return packed;
}

void CDIB::CopyBitsPackedTo(BYTE* destination) const
{
    const std::int64_t packed = StandardStride(GetWidth(), GetBitCount());
    for (std::int32_t i = 0; i < GetHeight(); ++i)
        std::memcpy(destination + i * packed, GetRow(i), static_cast<std::size_t>(packed));
}

std::vector<BYTE> CDIB::CreatePackedDIB() const
{
    std::vector<BYTE> block;
    if (m_header.empty() || (!m_bits && !IsBanded()))
        return block;
    const std::size_t headerBytes = sizeof(BITMAPINFOHEADER) + 4ull * GetColorCount();
    try {
        block.resize(headerBytes + static_cast<std::size_t>(GetPackedImageSize()));
    } catch (const std::bad_alloc&) {
        return {};
    }
    std::memcpy(block.data(), m_header.data(), headerBytes);
    CopyBitsPackedTo(block.data() + headerBytes);
    return block;
}

HBITMAP CDIB::CreateHBITMAP(bool topDown) const
{
    if (m_header.empty() || (!m_bits && !IsBanded()))
        return nullptr;
    std::vector<BYTE> header = m_header;
    auto* h = reinterpret_cast<BITMAPINFOHEADER*>(header.data());
    h->biSize = sizeof(BITMAPINFOHEADER);
    const bool reverse = topDown && h->biHeight > 0;
    if (reverse)
        h->biHeight = -h->biHeight;
    void* bits = nullptr;
    const HBITMAP section = CreateDIBSection(reinterpret_cast<const BITMAPINFO*>(header.data()), &bits);
    if (!section)
        return nullptr;
    const std::int64_t packed = StandardStride(GetWidth(), GetBitCount());
    const std::int32_t height = GetHeight();
    for (std::int32_t i = 0; i < height; ++i) {
        const std::int32_t target = reverse ? height - 1 - i : i;
        std::memcpy(static_cast<BYTE*>(bits) + target * packed, GetRow(i), static_cast<std::size_t>(packed));
    }
    return section;
}

std::vector<PALETTEENTRY> CDIB::CreatePalette(double gamma) const
{
    std::vector<PALETTEENTRY> palette;
    if (GetBitCount() > 8 || m_header.empty())
        return palette;
    std::vector<RGBQUAD> table(GetColorTable(), GetColorTable() + GetColorCount());
    if (gamma != 1.0) {
        GammaTable mapping;
        mapping.SetGamma(gamma);
        mapping.ApplyToColorTable(table.data(), static_cast<std::uint32_t>(table.size()));
    }
    for (const RGBQUAD& entry : table)
        palette.push_back(PALETTEENTRY{entry.rgbRed, entry.rgbGreen, entry.rgbBlue, 0});
    return palette;
}

bool CDIB::AllocateBands()
{
    const std::int64_t stride = (StandardStride(GetWidth(), GetBitCount()) + 15) / 16 * 16;
    const std::int64_t rowsPerBand = kBandBytes / stride;
    // A row longer than a band cannot be banded: answer like a failed allocation.
    if (rowsPerBand == 0)
        return false;
    const std::int64_t height = GetHeight();
    const std::int64_t count = height / rowsPerBand + (height % rowsPerBand ? 1 : 0);
    m_bands.reserve(static_cast<std::size_t>(count));
    for (std::int64_t b = 0; b < count; ++b) {
        const bool last = b == count - 1;
        const std::int64_t rows = last && height % rowsPerBand ? height % rowsPerBand : rowsPerBand;
        Band band{static_cast<std::int32_t>(rows), static_cast<std::int32_t>(stride), rows * stride, nullptr};
        band.memory = static_cast<BYTE*>(PixelMemory::Allocate(static_cast<std::uint64_t>(band.bytes)));
        if (!band.memory) {
            FreeBands();
            return false;
        }
        m_bands.push_back(band);
    }
    return true;
}

void CDIB::FreeBands()
{
    for (Band& band : m_bands)
        PixelMemory::Free(band.memory);
    m_bands.clear();
}
