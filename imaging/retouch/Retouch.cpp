#include "imaging/retouch/Retouch.h"

#include "imaging/convert/DIBConvert.h"
#include "imaging/convert/DIBFormat.h"
#include "imaging/dib/DIB.h"
#include "imaging/dib/PixelFormat.h"
#include "imaging/parallel/ParallelRows.h"
#include "imaging/retouch/ConvolveKernels.h"
#include "imaging/retouch/MaskKernels.h"
#include "imaging/retouch/ResultDIB.h"

#include <algorithm>

namespace {

using Kernel = bool (*)(const CDIB&, CDIB&, unsigned, ConvertCallback, void*);

CDIBPtr RunConvolution(const CDIBPtr& source, int strength, Kernel kernel24, Kernel kernel64,
                       ConvertCallback progress, void* context)
{
    if (!source.IsValid() || strength < 0)
        return {};
    const int format = source->GetPixelFormat();
    if (format == PF_GREY16) {
        // 16-bit grey goes through the 64-bit kernel and back.
        CDIBPtr wide = ConvertDIBGrey16To64(source);
        CDIBPtr result = RunConvolution(wide, strength, kernel24, kernel64, progress, context);
        return result.IsValid() ? ConvertDIB64ToGrey16(result) : CDIBPtr();
    }
    if (format != PF_BGR24 && format != PF_RGBA64)
        return {};
    CDIBPtr result = CreateDIBLike(source);
    const Kernel kernel = format == PF_BGR24 ? kernel24 : kernel64;
    if (!result.IsValid() || !kernel(*source, *result, static_cast<unsigned>(strength), progress, context))
        return {};
    return result;
}

HBITMAP ConvolveToBitmap(const CDIBPtr& source, int strength, Kernel kernel24, ConvertCallback progress,
                         void* context)
{
    if (!source.IsValid() || strength < 0 || source->GetPixelFormat() != PF_BGR24)
        return nullptr;
    const HBITMAP section = CreateDIBSection(source->GetBitmapInfo(), nullptr);
    // The kernel writes through a bitmap over the section's rows; the section stays the caller's.
    const std::unique_ptr<CDIB> target = CDIB::CDIBFromHBITMAP(section, false);
    if (target)
        target->Detach();
    if (!target || !kernel24(*source, *target, static_cast<unsigned>(strength), progress, context)) {
        DeleteObject(section);
        return nullptr;
    }
    return section;
}

bool Both8(const CDIBPtr& a, const CDIBPtr& b)
{
    return SameGeometry(a, b) && a->GetBitCount() == 8;
}

} // namespace

CDIBPtr SoftenDIB(const CDIBPtr& source, int strength, ConvertCallback progress, void* context)
{
    return RunConvolution(source, strength, SoftenKernel24, SoftenKernel64, progress, context);
}

CDIBPtr SharpenDIB(const CDIBPtr& source, int strength, ConvertCallback progress, void* context)
{
    return RunConvolution(source, strength, SharpenKernel24, SharpenKernel64, progress, context);
}

HBITMAP SoftenToBitmap(const CDIBPtr& source, int strength, ConvertCallback progress, void* context)
{
    return ConvolveToBitmap(source, strength, SoftenKernel24, progress, context);
}

HBITMAP SharpenToBitmap(const CDIBPtr& source, int strength, ConvertCallback progress, void* context)
{
    return ConvolveToBitmap(source, strength, SharpenKernel24, progress, context);
}

CDIBPtr ApplyGammaRangeDIB(const CDIBPtr& source, float gamma, int high, int low, RowCallback4 progress,
                           void* context)
{
    CDIBPtr result = CreateDIBLike(source);
    if (!result.IsValid() || !GammaRangeKernel(*result, *source, gamma, high, low, progress, context))
        return {};
    return result;
}

CDIBPtr ColorizeDIB(const CDIBPtr& source, int strength, BYTE blue, BYTE green, BYTE red, RowCallback4 progress,
                    void* context)
{
    CDIBPtr result = CreateDIBLike(source);
    if (!result.IsValid() || !ColorizeKernel(*result, *source, strength, blue, green, red, progress, context))
        return {};
    return result;
}

CDIBPtr MarkMaskDifferencesDIB(const CDIBPtr& source, const CDIBPtr& mask, COLORREF colourA, COLORREF colourB,
                               RowCallback4 progress, void* context)
{
    if (!source.IsValid() || !mask.IsValid() || source->GetBitCount() != 24)
        return {};
    // Masks usually arrive as grey pictures; the kernel compares 24-bit pixels.
    const CDIBPtr mask24 = mask->GetBitCount() == 24 ? mask : ConvertDIBPixelFormat(mask, PF_BGR24);
    CDIBPtr result = CreateDIBLike(source);
    if (!mask24.IsValid() || !result.IsValid() ||
        !MaskDifferencesKernel(*result, *source, *mask24, colourA, colourB, progress, context))
        return {};
    return result;
}

int MarkMaskOutline(const CDIBPtr& mask, const CDIBPtr& target)
{
    if (!Both8(mask, target))
        return 0;
    const std::int32_t width = mask->GetWidth(), height = mask->GetHeight();
    ForEachRowParallel(1, height - 1, [&](std::int32_t y) {
        const BYTE* above = mask->GetRow(y + 1);
        const BYTE* here = mask->GetRow(y);
        const BYTE* below = mask->GetRow(y - 1);
        BYTE* out = target->GetRow(y);
        for (std::int32_t x = 1; x + 1 < width; ++x) {
            if (here[x] == 0)
                continue;
            const int sum = above[x - 1] + above[x] + above[x + 1] + here[x - 1] + here[x + 1] + below[x - 1] +
                            below[x] + below[x + 1];
            if (sum >= 1 && sum <= 2039)
                out[x] = 80;
        }
    });
    return 1;
}

int AddOffsetMap24(const CDIBPtr& picture, const CDIBPtr& map)
{
    if (!picture.IsValid() || !map.IsValid() || picture->GetBitCount() != 24 || map->GetBitCount() != 8 ||
        picture->GetWidth() != map->GetWidth() || picture->GetHeight() != map->GetHeight())
        return 0;
    const std::int32_t width = picture->GetWidth();
    ForEachRowParallel(0, picture->GetHeight(), [&](std::int32_t y) {
        BYTE* p = picture->GetRow(y);
        const BYTE* m = map->GetRow(y);
        for (std::int32_t x = 0; x < width; ++x, p += 3) {
            const int d = m[x] - 98;
            for (int c = 0; c < 3; ++c)
                p[c] = static_cast<BYTE>(std::clamp(p[c] + d, 0, 255));
        }
    });
    return 1;
}
