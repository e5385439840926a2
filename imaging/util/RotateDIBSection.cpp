#include "imaging/util/RotateDIBSection.h"

#include "imaging/dib/DIB.h"
#include "imaging/ops/RotateDIB.h"
#include "imaging/ops/RotateKernel.h"

#include <algorithm>
#include <memory>
#include <new>

namespace {

void TakePaletteColours(CDIB& dib, std::span<const PALETTEENTRY> palette)
{
    RGBQUAD* table = dib.GetColorTable();
    const std::size_t count = std::min<std::size_t>(dib.GetColorCount(), palette.size());
    for (std::size_t i = 0; i < count; ++i)
        table[i] = RGBQUAD{palette[i].peBlue, palette[i].peGreen, palette[i].peRed, 0};
}

// A private bitmap over the section's rows (a copy of them for 32 bits); the
// section stays the caller's.
CDIBPtr Wrap(HBITMAP section)
{
    std::unique_ptr<CDIB> dib;
    try {
        dib = CDIB::CDIBFromHBITMAP(section, false);
    } catch (const std::bad_alloc&) {
        return {};
    }
    if (dib && dib->GetHBitmap())
        dib->Detach();
    return CDIBPtr(dib.release());
}

} // namespace

HBITMAP RotateDIBSection(HBITMAP section, std::span<const PALETTEENTRY> palette, int angle)
{
    int turn = 0;
    if (!NormalizeQuarterTurn(angle, turn) || turn == 0)
        return nullptr;
    const CDIBPtr source = Wrap(section);
    if (!source.IsValid())
        return nullptr;
    // The turn works on storage rows, which it takes as bottom-up: rows stored
    // top row first must turn the other way to turn the right way as seen.
    const bool topDown = source->GetBitmapInfo()->bmiHeader.biHeight < 0;
    const CDIBPtr turned = RotateDIB(source, topDown ? 360 - turn : turn);
    if (!turned.IsValid())
        return nullptr;
    TakePaletteColours(*turned, palette);
    if (topDown)
        turned->GetBitmapInfo()->bmiHeader.biHeight = -turned->GetHeight();
    return turned->CreateHBITMAP();
}
