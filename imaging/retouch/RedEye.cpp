#include "imaging/retouch/RedEye.h"

#include "imaging/blur/GaussianBlur.h"
#include "imaging/dib/DIB.h"
#include "imaging/dib/DIBFactory.h"
#include "imaging/retouch/ResultDIB.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>

namespace {

// Darkest reds are left alone: a dim brown iris is not a flash reflection.
constexpr int kMinimumRedLevel = 50;
constexpr int kDefaultStrength = 50;
constexpr std::array<COLORREF, 5> kPupilColours = {RGB(16, 16, 16), RGB(16, 32, 48), RGB(32, 32, 0),
                                                    RGB(16, 48, 32), RGB(32, 32, 32)};

enum class Shape { Rectangle, Ellipse };

struct RedEyeJob {
    Shape shape;
    int strength;   // 0..100
    int minimumRed; // in 8-bit levels
    COLORREF pupil;
    ConvertCallback progress;
    void* context;
};

bool IsSupported(const CDIBPtr& source)
{
    if (!source.IsValid() || !source->GetBitmapInfo() || source->GetColorCount() != 0)
        return false;
    return source->GetBitCount() == 24 || source->GetBitCount() == 64;
}

RECT ClipToPicture(const RECT& rect, const CDIB& dib)
{
    return {std::clamp<LONG>(rect.left, 0, dib.GetWidth()), std::clamp<LONG>(rect.top, 0, dib.GetHeight()),
            std::clamp<LONG>(rect.right, 0, dib.GetWidth()), std::clamp<LONG>(rect.bottom, 0, dib.GetHeight())};
}

// Red, green and blue of one pixel in the picture's own sample units.
struct Rgb {
    int r, g, b;
};

Rgb ReadPixel(const CDIB& dib, std::int32_t x, std::int32_t y)
{
    if (dib.GetBitCount() == 24) {
        const BYTE* p = dib.GetRow(y) + std::int64_t(x) * 3;
        return {p[2], p[1], p[0]};
    }
    const auto* p = reinterpret_cast<const std::uint16_t*>(dib.GetRow(y)) + std::int64_t(x) * 4;
    return {p[0], p[1], p[2]};
}

void WritePixel(CDIB& dib, std::int32_t x, std::int32_t y, const Rgb& v)
{
    if (dib.GetBitCount() == 24) {
        BYTE* p = dib.GetRow(y) + std::int64_t(x) * 3;
        p[0] = BYTE(v.b), p[1] = BYTE(v.g), p[2] = BYTE(v.r);
        return;
    }
    auto* p = reinterpret_cast<std::uint16_t*>(dib.GetRow(y)) + std::int64_t(x) * 4;
    p[0] = std::uint16_t(v.r), p[1] = std::uint16_t(v.g), p[2] = std::uint16_t(v.b);
}

bool InsideEllipse(const RECT& r, std::int32_t x, std::int32_t y)
{
    const double rx = (r.right - r.left) / 2.0, ry = (r.bottom - r.top) / 2.0;
    const double dx = (x + 0.5 - r.left - rx) / rx, dy = (y + 0.5 - r.top - ry) / ry;
    return dx * dx + dy * dy <= 1.0;
}

bool IsRedEye(const Rgb& v, int minimumRed)
{
    return v.r >= minimumRed && 2 * v.r > 3 * std::max(v.g, v.b);
}

// 255 where the pixel needs correcting, feathered; empty on a lack of memory.
CDIBPtr CorrectionMask(const CDIB& source, const RECT& area, const RedEyeJob& job, const RECT& shapeRect)
{
    const std::int32_t width = area.right - area.left, height = area.bottom - area.top;
    CDIBPtr mask = CDIBFactory::GetInstance()->GetGreyDIB8(width, height);
    if (!mask.IsValid())
        return {};
    const int unit = source.GetBitCount() == 64 ? 256 : 1;
    for (std::int32_t y = 0; y < height; ++y) {
        BYTE* out = mask->GetRow(y);
        for (std::int32_t x = 0; x < width; ++x) {
            const std::int32_t px = area.left + x, py = area.top + y;
            const bool inShape = job.shape == Shape::Rectangle || InsideEllipse(shapeRect, px, py);
            out[x] = inShape && IsRedEye(ReadPixel(source, px, py), job.minimumRed * unit) ? 255 : 0;
        }
    }
    CGaussianBlurParams params;
    params.Radius = 1.0f;
    params.IntegerRadius = 1;
    CGaussianBlur blur;
    return blur.Apply(mask, params);
}

int Mix(int from, int to, double weight)
{
    return static_cast<int>(std::lround(from + weight * (to - from)));
}

Rgb Corrected(const Rgb& v, COLORREF pupil, int unit, double weight)
{
    const int neutralRed = (v.g + v.b) / 2;
    const Rgb target{(neutralRed + GetRValue(pupil) * unit) / 2, (v.g + GetGValue(pupil) * unit) / 2,
                     (v.b + GetBValue(pupil) * unit) / 2};
    return {Mix(v.r, target.r, weight), Mix(v.g, target.g, weight), Mix(v.b, target.b, weight)};
}

CDIBPtr CopyOf(const CDIBPtr& source)
{
    CDIBPtr result = CreateDIBLike(source);
    if (!result.IsValid())
        return {};
    const std::size_t rowBytes = std::size_t(source->GetWidth()) * source->GetBitCount() / 8;
    for (std::int32_t y = 0; y < source->GetHeight(); ++y)
        std::memcpy(result->GetRow(y), source->GetRow(y), rowBytes);
    return result;
}

CDIBPtr RemoveRedEye(const CDIBPtr& source, const RECT& rect, const RedEyeJob& job)
{
    if (!IsSupported(source) || rect.right < rect.left || rect.bottom < rect.top)
        return {};
    CDIBPtr result = CopyOf(source);
    if (!result.IsValid())
        return {};
    const RECT area = ClipToPicture(rect, *source);
    if (area.right == area.left || area.bottom == area.top)
        return result;
    const CDIBPtr mask = CorrectionMask(*source, area, job, rect);
    if (!mask.IsValid())
        return {};
    const int unit = source->GetBitCount() == 64 ? 257 : 1;
    const std::int32_t rows = area.bottom - area.top;
    for (std::int32_t y = 0; y < rows; ++y) {
        const BYTE* weights = mask->GetRow(y);
        for (std::int32_t x = 0; x < area.right - area.left; ++x) {
            const std::int32_t px = area.left + x, py = area.top + y;
            // The feather softens the rim inside the shape but never reaches past it.
            if (weights[x] == 0 || (job.shape == Shape::Ellipse && !InsideEllipse(rect, px, py)))
                continue;
            const double weight = weights[x] / 255.0 * job.strength / 100.0;
            WritePixel(*result, px, py, Corrected(ReadPixel(*source, px, py), job.pupil, unit, weight));
        }
        if (job.progress && job.progress(job.context, y, rows) == 0)
            return {};
    }
    return result;
}

} // namespace

CDIBPtr RemoveRedEyeInRect(const CDIBPtr& source, int strength, const RECT& rect, int eyeColourType,
                           COLORREF customColour, ConvertCallback progress, void* context)
{
    const bool preset = eyeColourType >= 0 && eyeColourType < int(kPupilColours.size());
    RedEyeJob job{};
    job.shape = Shape::Rectangle;
    job.strength = strength < 0 ? 0 : (strength > 100 ? kDefaultStrength : strength);
    job.minimumRed = kMinimumRedLevel;
    job.pupil = preset ? kPupilColours[eyeColourType] : customColour;
    job.progress = progress;
    job.context = context;
    return RemoveRedEye(source, rect, job);
}

CDIBPtr RemoveRedEyeInEllipse(const CDIBPtr& source, int level, const RECT& rect, int mode, COLORREF colour,
                              ConvertCallback progress, void* context)
{
    constexpr int kCustomMode = 4;
    if (mode < 0 || mode > kCustomMode || level < 0 || level > 255)
        return {};
    RedEyeJob job{};
    job.shape = Shape::Ellipse;
    job.strength = 100;
    job.minimumRed = level;
    job.pupil = mode == kCustomMode ? colour : kPupilColours[mode];
    job.progress = progress;
    job.context = context;
    return RemoveRedEye(source, rect, job);
}
