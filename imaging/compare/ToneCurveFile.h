#pragma once
// The tone curve that maps one picture's luminance to another's, as the
// text file the picture comparator writes: 255 lines, one decimal level per
// line, for the first picture's luminance 0..254 (pure white is counted with
// 254). An empty level repeats the level before it (0 for the first).

#include "imaging/convert/BufferConvert.h"
#include "imaging/dib/DIBPtr.h"

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>

inline constexpr int kToneCurveBins = 255;
using ToneCurve = std::array<std::int32_t, kToneCurveBins>;

// The curve of two 24 bpp pictures of the same size; nothing when they do
// not match or the callback (context, row, height) answers 0.
std::optional<ToneCurve> ComputeToneCurve(const CDIBPtr& first, const CDIBPtr& second,
                                          ConvertCallback progress = nullptr, void* context = nullptr);

// Computes the curve and writes it to `path` (replacing the file only when
// the whole curve was written). False when the pictures do not match, on a
// cancel or when the file cannot be written.
bool WriteToneCurveFile(const CDIBPtr& first, const CDIBPtr& second, const std::filesystem::path& path,
                        ConvertCallback progress = nullptr, void* context = nullptr);
