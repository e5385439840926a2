#include "imaging/ops/LevelsOps.h"

#include "imaging/dib/DIB.h"
#include "imaging/dib/DIBFactory.h"
#include "imaging/dib/PixelFormat.h"
#include "imaging/levels/AutoLevels.h"

#include <algorithm>

namespace {

bool IsOneOf(int bits, std::initializer_list<int> depths)
{
    return std::find(depths.begin(), depths.end(), bits) != depths.end();
}

// Points chosen for one grey scale into default settings, then applied.
template <typename FindPoints>
CDIBPtr LevelGrey(const CDIBPtr& source, FindPoints find, ConvertCallback progress, void* context,
                  bool showClipping)
{
    ExposureBrightnessSettings settings;
    if (!find(settings))
        return {};
    return ApplyExposureBrightnessDIB(source, settings, progress, context, showClipping);
}

CDIBPtr LevelGreyByGrey(const CDIBPtr& source, double darkPercent, double brightPercent, ConvertCallback progress,
                        void* context)
{
    return LevelGrey(
        source,
        [&](ExposureBrightnessSettings& s) {
            return AutoLevelsGrey(source, &s, &s.WhitePoint, darkPercent, brightPercent, progress, context) != 0;
        },
        progress, context, false);
}

CDIBPtr LevelGreyByLuminance(const CDIBPtr& source, double darkPercent, double brightPercent,
                             const HistogramRecord& record, ConvertCallback progress, void* context,
                             bool showClipping)
{
    return LevelGrey(
        source,
        [&](ExposureBrightnessSettings& s) {
            return AutoLevelsLuminance(source, &s.BlackPoint, &s.WhitePoint, &record, darkPercent, brightPercent,
                                       progress, context) != 0;
        },
        progress, context, showClipping);
}

} // namespace

CDIBPtr ApplyExposureBrightnessDIB(const CDIBPtr& source, const ExposureBrightnessSettings& settings,
                                   ConvertCallback progress, void* context, bool showClipping)
{
    const auto factory = CDIBFactory::GetInstance();
    if (!source.IsValid() || !factory || !IsOneOf(source->GetBitCount(), {8, 16, 24, 32, 64}))
        return {};
    const CDIB& from = *source;
    CDIBPtr result = factory->GetDIB(from.GetWidth(), from.GetHeight(), from.GetBitCount(),
                                     std::min<std::uint32_t>(from.GetColorCount(), 256), from.GetColorTable(),
                                     nullptr, from.GetPixelFormat() == PF_GREY16);
    if (!result.IsValid() || !ApplyExposureBrightness(source, result, settings, progress, context, showClipping))
        return {};
    return result;
}

CDIBPtr ApplyChannelLevelsDIB(const CDIBPtr& source, const ChannelLevels& red, const ChannelLevels& green,
                              const ChannelLevels& blue, ConvertCallback progress, void* context, bool showClipping)
{
    const auto factory = CDIBFactory::GetInstance();
    if (!source.IsValid() || !factory || !IsOneOf(source->GetBitCount(), {24, 32, 64}))
        return {};
    CDIBPtr result = factory->GetDIB(source->GetWidth(), source->GetHeight(), source->GetBitCount());
    if (!result.IsValid() || !ApplyChannelLevels(source, result, red, green, blue, progress, context, showClipping))
        return {};
    return result;
}

CDIBPtr AutoLevelsDIB(const CDIBPtr& source, double darkPercent, double brightPercent, ConvertCallback progress,
                      void* context)
{
    if (!source.IsValid())
        return {};
    if (source->GetBitCount() == 8 || source->GetPixelFormat() == PF_GREY16)
        return LevelGreyByGrey(source, darkPercent, brightPercent, progress, context);
    if (source->GetBitCount() != 24)
        return {};
    ChannelLevels red, green, blue;
    if (!AutoLevelsRGB(source, &red.Black, &red.White, &green.Black, &green.White, &blue.Black, &blue.White,
                       darkPercent, brightPercent, progress, context))
        return {};
    return ApplyChannelLevelsDIB(source, red, green, blue, progress, context);
}

CDIBPtr AutoLevelsFromHistogramDIB(const CDIBPtr& source, double darkPercent, double brightPercent,
                                   const HistogramRecord& record, ConvertCallback progress, void* context,
                                   bool showClipping)
{
    if (!source.IsValid())
        return {};
    if (source->GetBitCount() == 8)
        return LevelGreyByLuminance(source, darkPercent, brightPercent, record, progress, context, showClipping);
    if (!IsOneOf(source->GetBitCount(), {24, 32, 64}))
        return {};
    ChannelLevels red, green, blue;
    if (!AutoLevelsChannels(source->GetBitmapInfo()->bmiHeader, &red.Black, &red.White, &green.Black, &green.White,
                            &blue.Black, &blue.White, &record, darkPercent, brightPercent, progress, context))
        return {};
    return ApplyChannelLevelsDIB(source, red, green, blue, progress, context, showClipping);
}

CDIBPtr AutoLevelsGreyDIB(const CDIBPtr& source, double darkPercent, double brightPercent, ConvertCallback progress,
                          void* context)
{
    return source.IsValid() ? LevelGreyByGrey(source, darkPercent, brightPercent, progress, context) : CDIBPtr();
}

CDIBPtr AutoLevelsGreyFromHistogramDIB(const CDIBPtr& source, double darkPercent, double brightPercent,
                                       const HistogramRecord& record, ConvertCallback progress, void* context,
                                       bool showClipping)
{
    return source.IsValid()
               ? LevelGreyByLuminance(source, darkPercent, brightPercent, record, progress, context, showClipping)
               : CDIBPtr();
}
