#pragma once
// Automatic settings from histograms: black and white points that clip a
// share of the pixels (luminance, grey or per channel), dark and bright
// reference colours, and the exposure that maps a percentile to white.
// Percentages are of the pixel count; every search that finds no level
// (an empty picture, 100 percent or more) answers 0 and writes nothing.

#include "imaging/convert/BufferConvert.h"
#include "imaging/dib/DIBPtr.h"
#include "imaging/levels/Levels.h"
#include "platform/types/BitmapTypes.h"

#include <cstdint>

class CHistogram;
class HistogramRecord;

struct ClipPoints {
    int black = 0;
    int white = 0;
};

// Black: the smallest level whose lower levels hold more than darkClip
// pixels; white: the largest level whose higher levels hold more than
// brightClip. Nothing when either search runs off the table.
bool FindClipPoints(const std::int32_t* counts, int bins, std::int64_t darkClip, std::int64_t brightClip,
                    ClipPoints& points);
// The clip count of a percentage of n pixels.
std::int64_t ClipCount(double percent, std::int64_t pixels);

int ComputeAutoExposure(const CDIBPtr& source, double* exposure, int* contrast, double clipPercent,
                        ConvertCallback progress = nullptr, void* context = nullptr);
int AutoLevelsLuminance(const CDIBPtr& source, int* black, int* white, const HistogramRecord* record,
                        double darkPercent, double brightPercent, ConvertCallback progress = nullptr,
                        void* context = nullptr);
int AutoLevelsChannels(const BITMAPINFOHEADER& header, int* redBlack, int* redWhite, int* greenBlack,
                       int* greenWhite, int* blueBlack, int* blueWhite, const HistogramRecord* record,
                       double darkPercent, double brightPercent, ConvertCallback progress = nullptr,
                       void* context = nullptr);
int AutoLevelsFromCHistogram(const CHistogram& histogram, int* redBlack, int* redWhite, int* greenBlack,
                             int* greenWhite, int* blueBlack, int* blueWhite, double darkPercent,
                             double brightPercent, ConvertCallback progress = nullptr, void* context = nullptr);
// Per-channel points; each white point is corrected to lie above its black
// point and inside the table. 0 when a channel has no points.
int FindChannelClipPoints(const std::int32_t* red, const std::int32_t* green, const std::int32_t* blue, int bins,
                          std::int64_t darkClip, std::int64_t brightClip, int* redBlack, int* redWhite,
                          int* greenBlack, int* greenWhite, int* blueBlack, int* blueWhite);
// 8- and 16-bit grey or 24-bit (by luminance); 16-bit grey points are in
// 16-bit units. The black point goes to settings->BlackPoint.
int AutoLevelsGrey(const CDIBPtr& source, ExposureBrightnessSettings* settings, int* white, double darkPercent,
                   double brightPercent, ConvertCallback progress = nullptr, void* context = nullptr);
int AutoLevelsRGB(const CDIBPtr& source, int* redBlack, int* redWhite, int* greenBlack, int* greenWhite,
                  int* blueBlack, int* blueWhite, double darkPercent, double brightPercent,
                  ConvertCallback progress = nullptr, void* context = nullptr);

// Mean colours (red, green, blue) of the darkest and brightest pixels beyond
// the clip counts, binned by the sum of the channels. 8, 24, 32 or 64 bits.
struct ColourPoints {
    int dark[3] = {0, 0, 0};
    int bright[3] = {0, 0, 0};
};
int AutoColorPoints(const CDIBPtr& source, ColourPoints& points, double darkPercent, double brightPercent);
