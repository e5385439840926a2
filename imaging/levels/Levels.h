#pragma once
// Tone operations through lookup tables: black and white point, contrast,
// brightness, exposure, gamma and fill light for a whole picture, and separate
// levels per colour channel. The caller makes the target (same size and
// format as the source); only the target is written.

#include "imaging/convert/BufferConvert.h"
#include "imaging/dib/DIBPtr.h"

#include <cstdint>

struct ExposureBrightnessSettings {
    std::int32_t BlackPoint = 0;
    std::int32_t WhitePoint = 255;
    std::int32_t Contrast = 0;   // percent; 50 is the full S-curve
    std::int32_t Brightness = 0; // percent of the full range
    double Exposure = 0.0;       // stops
    double Gamma = 1.0;
    double FillLight = 0.0;
};

struct ChannelLevels {
    std::int32_t Black = 0;
    std::int32_t White = 255;
    double Unused1 = 0.0;
    double Unused2 = 0.0;
    double Gamma = 1.0;
};

// Sources of 8 bits (grey or palette), 16-bit grey, 24, 32 or 64 bits. 1 on
// success, 0 when refused (black not below white, mismatched target, gamma
// not positive) or cancelled. The clipping display paints pixels pushed to
// white pure red and pixels pushed to black pure green (24, 32, 64 bits).
int ApplyExposureBrightness(const CDIBPtr& source, const CDIBPtr& target, const ExposureBrightnessSettings& settings,
                            ConvertCallback progress = nullptr, void* context = nullptr, bool showClipping = false);

// 24, 32 or 64 bits; each channel through its own table, alpha copied.
int ApplyChannelLevels(const CDIBPtr& source, const CDIBPtr& target, const ChannelLevels& red,
                       const ChannelLevels& green, const ChannelLevels& blue, ConvertCallback progress = nullptr,
                       void* context = nullptr, bool showClipping = false);
