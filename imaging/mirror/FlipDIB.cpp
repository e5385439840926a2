#include "imaging/mirror/FlipDIB.h"

#include "imaging/dib/DIB.h"
#include "imaging/dib/DIBFactory.h"
#include "imaging/mirror/MirrorDIBPixels.h"

CDIBPtr FlipDIB(const CDIBPtr& source, bool mirrorHorizontally, bool flipVertically, ConvertCallback progress,
                void* context, double progressStart, double progressEnd)
{
    const auto factory = CDIBFactory::GetInstance();
    if (!source.IsValid() || !factory)
        return {};
    const CDIB& from = *source;
    CDIBPtr result = factory->GetDIB(from.GetWidth(), from.GetHeight(), from.GetBitCount(), from.GetColorCount(),
                                     from.GetColorTable(), nullptr, from.IsGrey() && from.GetBitCount() == 16);
    if (!result.IsValid() || !MirrorDIBPixels(source, result, mirrorHorizontally, flipVertically, progress, context,
                                              progressStart, progressEnd))
        return {};
    result->AddFlags(from.GetFlags());
    return result;
}
