#include "imaging/convert/DIBFormat.h"

#include "imaging/convert/DIBConvert.h"
#include "imaging/convert/PixelFormatCost.h"
#include "imaging/dib/DIB.h"
#include "imaging/dib/DIBFactory.h"
#include "imaging/dib/PixelFormat.h"
#include "imaging/dib/PixelMemory.h"
#include "imaging/quantize/ColorCubeQuantizer.h"
#include "imaging/quantize/MedianCutQuantizer.h"

#include <vector>

namespace {

using Converter = CDIBPtr (*)(const CDIBPtr&, ConvertCallback, void*);

struct DirectPair {
    int from;
    int to;
    Converter convert;
};

constexpr DirectPair kDirect[] = {
    {PF_BGR24, PF_BGRA32, ConvertDIB24To32},     {PF_BGRA32, PF_GREY8, ConvertDIB32ToGrey8},
    {PF_GREY8, PF_BGRA32, ConvertDIBGrey8To32},  {PF_GREY16, PF_BGRA32, ConvertDIBGrey16To32},
    {PF_BGRA32, PF_BGR24, ConvertDIB32To24},     {PF_RGBA64, PF_BGRA32, ConvertDIB64To32},
    {PF_BGRA32, PF_RGBA64, ConvertDIB32To64},    {PF_RGBA64, PF_GREY16, ConvertDIB64ToGrey16},
    {PF_GREY16, PF_RGBA64, ConvertDIBGrey16To64}, {PF_BGR24, PF_RGBA64, ConvertDIB24To64},
    {PF_BGR24, PF_GREY16, ConvertDIB24ToGrey16},
};

Converter FromBgr24(int target)
{
    for (const DirectPair& pair : kDirect)
        if (pair.from == PF_BGR24 && pair.to == target)
            return pair.convert;
    return nullptr;
}

CDIBPtr Buffered(const CDIBPtr& source, int target, ConvertCallback progress, void* context,
                 const RGBQUAD* palette, int paletteSize)
{
    PixelBuffer out;
    if (!PixelFormatConvert(source->GetPixelFormat(), source->GetBitmapInfo(), source->GetBits(), target, out,
                            progress, context, palette, paletteSize))
        return {};
    if (out.isSource)
        return source;
    auto factory = CDIBFactory::GetInstance();
    CDIBPtr result = factory ? factory->GetDIBFromMemory(out.Info(), out.pixels) : CDIBPtr();
    if (!result.IsValid())
        PixelMemory::Free(out.pixels);
    return result;
}

// Deep sources are brought down to 24 bits before the buffer converters,
// which only read 8 bits per channel.
CDIBPtr GeneralPath(const CDIBPtr& source, int target, ConvertCallback progress, void* context,
                    const RGBQUAD* palette, int paletteSize)
{
    CDIBPtr input = source;
    switch (source->GetPixelFormat()) {
    case PF_RGBA64: input = ConvertDIB64To24(source, progress, context); break;
    case PF_GREY16: input = ConvertDIBGrey16To24(source, progress, context); break;
    case PF_BGRA32: input = ConvertDIB32To24(source, progress, context); break;
    default: break;
    }
    if (!input.IsValid() || (input != source && target == PF_BGR24))
        return input;
    return Buffered(input, target, progress, context, palette, paletteSize);
}

} // namespace

CDIBPtr ConvertDIBPixelFormat(const CDIBPtr& source, int target, ConvertCallback progress, void* context,
                              const RGBQUAD* palette, int paletteSize)
{
    if (!source.IsValid() || !source->GetBitmapInfo() || (!source->GetBits() && !source->IsBanded()))
        return {};
    const int format = source->GetPixelFormat();
    if (format == target && (source->GetBitCount() > 8 || !palette))
        return source;
    for (const DirectPair& pair : kDirect) {
        if (pair.from == format && pair.to == target)
            return pair.convert(source, progress, context);
    }
    // The buffer converters read one block of rows.
    const CDIBPtr contiguous = DIBMakeContiguous(source);
    if (!contiguous.IsValid())
        return {};
    if (target == PF_RGBA64 || target == PF_GREY16 || target == PF_BGRA32) {
        CDIBPtr bgr = Buffered(contiguous, PF_BGR24, progress, context, nullptr, 0);
        if (bgr.IsValid() && bgr->GetPixelFormat() == PF_BGR24)
            return FromBgr24(target)(bgr, progress, context);
    }
    return GeneralPath(contiguous, target, progress, context, palette, paletteSize);
}

CDIBPtr EnsureTrueColorDIB(const CDIBPtr& source, ConvertCallback progress, void* context)
{
    if (!source.IsValid())
        return {};
    const int format = source->GetPixelFormat();
    if (format == PF_BGR24 || format == PF_RGBA64)
        return source;
    return ConvertDIBPixelFormat(source, format == PF_GREY16 ? PF_RGBA64 : PF_BGR24, progress, context);
}

CDIBPtr EnsureAlphaFormat(const CDIBPtr& source)
{
    if (!source.IsValid())
        return {};
    const int format = source->GetPixelFormat();
    if (format == PF_BGRA32 || format == PF_RGBA64)
        return source;
    static constexpr int kAlphaFormats[] = {PF_BGRA32, PF_RGBA64};
    const int target = ChooseBestPixelFormat(format, kAlphaFormats);
    return target < 0 ? CDIBPtr() : ConvertDIBPixelFormat(source, target);
}

CDIBPtr ReduceColorsDIB(const CDIBPtr& source, int method, int outputBits, int colours, const RGBQUAD* fixedPalette)
{
    if (fixedPalette && method != 2)
        return {};
    if (!(outputBits == 8 && colours >= 2 && colours <= 256) && !(outputBits == 16 && colours == 0))
        return {};
    auto factory = CDIBFactory::GetInstance();
    if (!source.IsValid() || !factory)
        return {};
    const bool medianCut = outputBits == 8 && (method == 3 || (method == 2 && fixedPalette));
    // The quantisers read 24-bit rows (the colour cube also palette and 5-5-5
    // rows); deeper pictures are brought down first.
    const int format = source->GetPixelFormat();
    const bool cubeReads = format == PF_BGR24 || format == PF_RGB555 || source->GetBitCount() <= 8;
    const CDIBPtr input = medianCut || !cubeReads ? ConvertDIBPixelFormat(source, PF_BGR24) : DIBMakeContiguous(source);
    if (!input.IsValid())
        return {};
    const std::int32_t width = input->GetWidth(), height = input->GetHeight();

    CMedianCutQuantizer median;
    CColorCubeQuantizer cube;
    if (medianCut) {
        // The palette holds as many colours as the header will announce.
        if (!median.Init(colours, true, width))
            return {};
        if (fixedPalette) {
            median.SetPalette(fixedPalette);
        } else {
            for (std::int32_t y = 0; y < height; ++y)
                median.CountRow(input->GetRow(y));
            median.FinishCounting();
        }
    } else {
        const int mode = outputBits == 16 ? (method == 1 ? 3 : 0) : (method >= 0 && method <= 2 ? method : 0);
        if (!cube.Init(outputBits == 16 ? 65536 : colours, mode, width, input->GetBitCount(), input->GetColorTable()))
            return {};
    }
    std::vector<RGBQUAD> palette(256);
    const int made = outputBits == 8 ? (medianCut ? median.GetPalette(palette.data()) : cube.GetPalette(palette.data())) : 0;
    CDIBPtr result = factory->GetDIB(width, height, outputBits, made, outputBits == 8 ? palette.data() : nullptr);
    if (!result.IsValid())
        return {};
    for (std::int32_t y = 0; y < height; ++y) {
        if (medianCut)
            median.MapRow(input->GetRow(y), result->GetRow(y), width);
        else
            cube.QuantizeRow(input->GetRow(y), result->GetRow(y), y);
    }
    return result;
}

CDIBPtr AdaptDIBToDisplay(const CDIBPtr& source, bool dither, int screenBits)
{
    if (!source.IsValid())
        return {};
    const int bits = source->GetBitCount();
    if (screenBits == 8 && bits > 8)
        return ReduceColorsDIB(source, dither ? 2 : 3, 8, 236);
    if (screenBits == 8 && dither)
        return ReduceColorsDIB(source, 2, 8, 240);
    if (screenBits == 16 && bits > 16)
        return ReduceColorsDIB(source, 1, 16, 0);
    return source;
}
