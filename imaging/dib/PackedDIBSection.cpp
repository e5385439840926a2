#include "imaging/dib/PackedDIBSection.h"

#include "imaging/dib/DIB.h"
#include "imaging/dib/DIBFactory.h"
#include "imaging/dib/PixelFormat.h"

#include <cstring>
#include <new>

std::vector<BYTE> HBITMAPToPackedDIB(HBITMAP section)
{
    const std::shared_ptr<const void> rows = RetainDIBSection(section);
    DIBSECTION ds;
    if (!rows || GetObject(section, sizeof ds, &ds) == 0 || ds.dsBmih.biHeight < 0)
        return {};
    BITMAPINFOHEADER header = ds.dsBmih;
    if (header.biCompression != BI_GREY16)
        header.biCompression = BI_RGB;
    const std::size_t tableBytes = sizeof(RGBQUAD) * ColorTableSize(header);
    const auto rowBytes = static_cast<std::size_t>(std::int64_t(ds.dsBm.bmWidthBytes) * ds.dsBm.bmHeight);
    std::vector<BYTE> block;
    try {
        block.resize(sizeof header + tableBytes + rowBytes);
    } catch (const std::bad_alloc&) {
        return {};
    }
    std::memcpy(block.data(), &header, sizeof header);
    if (tableBytes)
        std::memcpy(block.data() + sizeof header, ds.dsColors, tableBytes);
    std::memcpy(block.data() + sizeof header + tableBytes, ds.dsBm.bmBits, rowBytes);
    return block;
}

HBITMAP PackedDIBToHBITMAP(std::span<const BYTE> block)
{
    const std::shared_ptr<CDIBFactory> factory = CDIBFactory::GetInstance();
    if (!factory)
        return nullptr;
    const CDIBPtr dib = factory->GetDIBFromHGLOBAL(block);
    return dib.IsValid() ? dib->CreateHBITMAP() : nullptr;
}
