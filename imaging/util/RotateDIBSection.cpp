#include "imaging/util/RotateDIBSection.h"

#include "imaging/dib/DIB.h"
#include "imaging/ops/RotateDIB.h"
#include "imaging/ops/RotateKernel.h"

#include <algorithm>

namespace {

void TakePaletteColours(CDIB& dib, std::span<const PALETTEENTRY> palette)
{
    RGBQUAD* table = dib.GetColorTable();
    const std::size_t count = std::min<std::size_t>(dib.GetColorCount(), palette.size());
    for (std::size_t i = 0; i < count; ++i)
        table[i] = RGBQUAD{palette[i].peBlue, palette[i].peGreen, palette[i].peRed, 0};
}

} // namespace

CDIBPtr RotateDIBSection(const CDIBPtr& section, std::span<const PALETTEENTRY> palette, int angle)
{
    int turn = 0;
    if (!NormalizeQuarterTurn(angle, turn) || turn == 0)
        return {};
    CDIBPtr turned = RotateDIB(section, turn);
    if (turned.IsValid())
        TakePaletteColours(*turned, palette);
    return turned;
}
