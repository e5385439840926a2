#include "imaging/filter/ImageFilter.h"

#include "imaging/convert/DIBFormat.h"
#include "imaging/convert/PixelFormatCost.h"
#include "imaging/dib/DIB.h"
#include "imaging/dib/PixelFormat.h"
#include "imaging/alpha/AlphaChannels.h"

#include <algorithm>

namespace {

bool FormatHasAlpha(int format)
{
    return format == PF_BGRA32 || format == PF_RGBA64;
}

// Back to the caller's format; palette formats map onto the source's own table.
CDIBPtr ConvertBack(const CDIBPtr& result, const CDIBPtr& source, int format)
{
    if (result->GetPixelFormat() == format)
        return result;
    const bool palette = source->GetBitCount() <= 8;
    return ConvertDIBPixelFormat(result, format, nullptr, nullptr, palette ? source->GetColorTable() : nullptr,
                                 palette ? static_cast<int>(source->GetColorCount()) : 0);
}

} // namespace

CDIBPtr CImageFilter::Apply(const CDIBPtr& source, const CFilterParams& params)
{
    if (!source.IsValid())
        return {};
    const int format = source->GetPixelFormat();
    CDIBPtr working = source;
    if (params.convert && !IsFormatSupported(format, params)) {
        working = ConvertToSupportedFormat(source, params);
        if (!working.IsValid())
            return {};
    }
    CDIBPtr result = Run(working, params);
    if (!result.IsValid())
        return {};
    if (working != source) {
        result = ConvertBack(result, source, format);
        if (!result.IsValid())
            return {};
    }
    const bool alphaLost = !FormatHasAlpha(working->GetPixelFormat());
    if (FormatHasAlpha(format) && (alphaLost || !SupportsAlpha(params)) && !(result == source)) {
        if (!RestoreAlpha(source, result, params))
            return {};
    }
    return result;
}

bool CImageFilter::RestoreAlpha(const CDIBPtr& source, const CDIBPtr& result, const CFilterParams& params)
{
    switch (m_alphaMode) {
    case AlphaOpaque:
        return SetDIBAlpha(result, 1.0f);
    case AlphaRefilter:
        return FilterAlphaChannel(source, result, params);
    default:
        // A filter that changes the size cannot take the source's alpha as it is.
        if (!source->SameSize(result))
            return FilterAlphaChannel(source, result, params);
        return SetAlphaFromMask(ExtractAlphaChannel(source), result);
    }
}

bool CImageFilter::IsFormatSupported(int format, const CFilterParams&) const
{
    return std::find(m_supportedFormats.begin(), m_supportedFormats.end(), format) != m_supportedFormats.end();
}

bool CImageFilter::SupportsAlpha(const CFilterParams&) const
{
    return true;
}

CDIBPtr CImageFilter::ConvertToSupportedFormat(const CDIBPtr& source, const CFilterParams&) const
{
    return ConvertToCheapest(source, m_supportedFormats);
}

CDIBPtr CImageFilter::ConvertToCheapest(const CDIBPtr& source, const std::vector<int>& candidates) const
{
    if (!source.IsValid() || candidates.empty())
        return {};
    const int target = ChooseBestPixelFormat(source->GetPixelFormat(), candidates.data(),
                                             static_cast<int>(candidates.size()));
    if (target < 0)
        return {};
    return ConvertDIBPixelFormat(source, target);
}

bool CImageFilter::FilterAlphaChannel(const CDIBPtr& source, const CDIBPtr& result, const CFilterParams& params)
{
    CDIBPtr plane = ExtractAlphaChannel(source);
    if (!plane.IsValid())
        return false;
    const int planeFormat = plane->GetPixelFormat();
    std::unique_ptr<CFilterParams> own = params.Clone();
    own->target.Reset();
    own->firstRow = own->endRow = 0;
    own->progress = nullptr;
    CDIBPtr working = IsFormatSupported(planeFormat, *own) ? plane : ConvertToSupportedFormat(plane, *own);
    if (!working.IsValid())
        return false;
    CDIBPtr filtered = Run(working, *own);
    if (!filtered.IsValid())
        return false;
    if (filtered->GetPixelFormat() != planeFormat)
        filtered = ConvertDIBPixelFormat(filtered, planeFormat);
    return SetAlphaFromMask(filtered, result);
}
