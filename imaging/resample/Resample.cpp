#include "imaging/resample/Resample.h"

#include "imaging/dib/DIB.h"
#include "imaging/dib/DIBFactory.h"
#include "imaging/dib/PixelFormat.h"
#include "imaging/parallel/OpenMP.h"
#include "imaging/parallel/ParallelRows.h"
#include "imaging/resample/CubicResample.h"
#include "imaging/resample/ResampleEngine.h"
#include "imaging/util/ParallelProgress.h"
#include "platform/cpu/CpuFeatures.h"

#include <algorithm>
#include <limits>

namespace {

const CResampleParams* AsResampleParams(const CFilterParams& params)
{
    return dynamic_cast<const CResampleParams*>(&params);
}

// Bits per pixel of the output, for the size limit.
int OutputBitsFor(const CDIB& source)
{
    if (IsGreyColorTable(source.GetBitmapInfo()))
        return 8;
    if (source.GetBitCount() == 64)
        return 64;
    if (source.GetPixelFormat() == PF_GREY16)
        return 16;
    return source.GetPixelFormat() == PF_BGRA32 ? 32 : 24;
}

bool IsEngineFormat(int format)
{
    return format == PF_GREY8 || format == PF_BGR24 || format == PF_BGRA32 || format == PF_RGBA64;
}

} // namespace

bool CResampleParams::operator==(const CResampleParams& other) const
{
    return width == other.width && height == other.height && filterType == other.filterType &&
           sharpness == other.sharpness && sharpnessMode == other.sharpnessMode && useFloatPath == other.useFloatPath;
}

CResample::CResample()
{
    m_supportedFormats = {PF_GREY8, PF_BGR24, PF_BGRA32, PF_RGBA64};
    m_alphaMode = AlphaRefilter;
    m_forcedThreadCount = 2;
}

int CResample::GetThreadCount() const
{
    return m_forcedThreadCount == 1 ? 1 : 2;
}

SIZE CResample::GetOutputSize(const CDIBPtr&, const CFilterParams& params) const
{
    const CResampleParams* p = AsResampleParams(params);
    return p ? SIZE{p->width, p->height} : SIZE{0, 0};
}

bool CResample::IsFormatSupported(int format, const CFilterParams& params) const
{
    const CResampleParams* p = AsResampleParams(params);
    if (p && p->filterType == kSharpCubic && (format == PF_GREY8 || format == PF_BGRA32))
        return false;
    return CImageFilter::IsFormatSupported(format, params);
}

bool CResample::SupportsAlpha(const CFilterParams& params) const
{
    const CResampleParams* p = AsResampleParams(params);
    return !(p && p->filterType == kSharpCubic);
}

CDIBPtr CResample::ConvertToSupportedFormat(const CDIBPtr& source, const CFilterParams& params) const
{
    const CResampleParams* p = AsResampleParams(params);
    if (p && p->filterType == kSharpCubic)
        return ConvertToCheapest(source, {PF_BGR24});
    return CImageFilter::ConvertToSupportedFormat(source, params);
}

CDIBPtr CResample::Run(const CDIBPtr& source, const CFilterParams& baseParams)
{
    const CResampleParams* params = AsResampleParams(baseParams);
    if (!params || !source.IsValid() || params->width <= 0 || params->height <= 0)
        return {};
    if (params->filterType == kNearestGrey && source->GetPixelFormat() == PF_GREY8)
        return RunNearestGrey(source, *params);
    const std::int64_t bytes = std::int64_t(OutputBitsFor(*source) / 8) * params->width * params->height;
    if (bytes > std::numeric_limits<std::int32_t>::max())
        return {};
    CDIBPtr output = MakeOutput(source, *params);
    if (!output.IsValid())
        return {};
    int result;
    if (params->filterType == kSharpCubic && params->width >= 8 && params->height >= 8) {
        // The cubic kernels address rows as one block.
        const CDIBPtr contiguous = DIBMakeContiguous(source);
        result = contiguous.IsValid() && !output->IsBanded()
                     ? ResampleDIBCubic(contiguous, output, params->sharpness, params->sharpnessMode,
                                        params->progress, params->context)
                     : 0;
    } else {
        result = RunFiltered(source, output, *params);
    }
    return result == 1 ? output : CDIBPtr();
}

CDIBPtr CResample::MakeOutput(const CDIBPtr& source, const CResampleParams& params) const
{
    if (params.target.IsValid()) {
        const CDIBPtr& target = params.target;
        const bool fits = target->GetWidth() == params.width && target->GetHeight() == params.height &&
                          target->GetBitCount() == source->GetBitCount();
        return fits ? target : CDIBPtr();
    }
    auto factory = CDIBFactory::GetInstance();
    if (!factory)
        return {};
    // A per-call request for one block of rows instead of switching banding
    // off for the whole process.
    const bool allowBands = params.filterType != kSharpCubic;
    return factory->GetDIB(params.width, params.height, source->GetBitCount(), source->GetColorCount(),
                           source->GetColorCount() ? source->GetColorTable() : nullptr, nullptr, false, allowBands);
}

int CResample::RunFiltered(const CDIBPtr& source, const CDIBPtr& output, const CResampleParams& params) const
{
    // Only these layouts have matching horizontal and vertical passes; other
    // depths reach the filter converted, or not at all.
    if (!IsEngineFormat(source->GetPixelFormat()))
        return 0;
    if (output->GetBitCount() == 8) {
        RGBQUAD* table = output->GetColorTable();
        for (int i = 0; i < 256 && i < static_cast<int>(output->GetColorCount()); ++i)
            table[i] = RGBQUAD{BYTE(i), BYTE(i), BYTE(i), 0};
    }
    resample::ZoomJob job;
    job.kernel = resample::KernelForType(params.filterType, params.width, params.height);
    job.floatPath = params.useFloatPath != 0 && source->GetBitCount() == 64 && IsCpuFeatureSupported(CpuFeature::Sse2);
    const bool halves = params.target.IsValid() && params.endRow > params.firstRow;
    job.firstRow = halves ? params.firstRow : 0;
    job.endRow = halves ? params.endRow : params.height;
    job.progress = params.progress;
    job.context = params.context;
    job.progressStart = params.progressStart;
    job.progressEnd = params.progressEnd;
    return resample::Zoom(*source, *output, job);
}

CDIBPtr CResample::RunNearestGrey(const CDIBPtr& source, const CResampleParams& params) const
{
    auto factory = CDIBFactory::GetInstance();
    CDIBPtr output = factory ? factory->GetDIB(params.width, params.height, 8) : CDIBPtr();
    if (!output.IsValid())
        return {};
    const std::int32_t W = source->GetWidth(), H = source->GetHeight();
    const double xratio = static_cast<double>(W) / params.width;
    const double yratio = static_cast<double>(H) / params.height;
    // The source pixel under the centre of destination pixel i, so that
    // both edges of the source are reached.
    const auto under = [](std::int32_t i, double ratio, std::int32_t n) {
        return std::min(static_cast<std::int32_t>((i + 0.5) * ratio), n - 1);
    };
    ParallelProgress progress(params.progress, params.context, params.height);
    ForEachRowParallel(0, params.height, [&](int i) {
        const BYTE* in = source->GetRow(under(i, yratio, H));
        BYTE* out = output->GetRow(i);
        for (std::int32_t j = 0; j < params.width; ++j)
            out[j] = in[under(j, xratio, W)];
        progress.ItemDoneRaw(omp_get_thread_num(), i % 10 == 0);
    }, [&](int) { return !progress.Stopped(); });
    return progress.Stopped() ? CDIBPtr() : output;
}
