#pragma once
// Tone adjustments as new bitmaps: the levels operations run into a result
// made in the source's format, with the automatic variants choosing their
// black and white points first. Percentages are the dark and bright shares
// of the pixels clipped. Every failure is an empty handle.

#include "imaging/convert/BufferConvert.h"
#include "imaging/dib/DIBPtr.h"
#include "imaging/levels/Levels.h"

class HistogramRecord;

// 8, 16, 24, 32 or 64-bit sources.
CDIBPtr ApplyExposureBrightnessDIB(const CDIBPtr& source, const ExposureBrightnessSettings& settings,
                                   ConvertCallback progress = nullptr, void* context = nullptr,
                                   bool showClipping = false);
// 24, 32 or 64-bit sources.
CDIBPtr ApplyChannelLevelsDIB(const CDIBPtr& source, const ChannelLevels& red, const ChannelLevels& green,
                              const ChannelLevels& blue, ConvertCallback progress = nullptr, void* context = nullptr,
                              bool showClipping = false);

// 8-bit and 16-bit grey sources by their grey levels, 24-bit ones per channel.
CDIBPtr AutoLevelsDIB(const CDIBPtr& source, double darkPercent, double brightPercent,
                      ConvertCallback progress = nullptr, void* context = nullptr);
// Points from a histogram already counted: 8-bit sources by luminance, 24,
// 32 and 64-bit ones per channel.
CDIBPtr AutoLevelsFromHistogramDIB(const CDIBPtr& source, double darkPercent, double brightPercent,
                                   const HistogramRecord& record, ConvertCallback progress = nullptr,
                                   void* context = nullptr, bool showClipping = false);
// One black and white point for all channels, from the grey levels or
// luminance.
CDIBPtr AutoLevelsGreyDIB(const CDIBPtr& source, double darkPercent, double brightPercent,
                          ConvertCallback progress = nullptr, void* context = nullptr);
CDIBPtr AutoLevelsGreyFromHistogramDIB(const CDIBPtr& source, double darkPercent, double brightPercent,
                                       const HistogramRecord& record, ConvertCallback progress = nullptr,
                                       void* context = nullptr, bool showClipping = false);
