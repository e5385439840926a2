#include "imaging/ops/RotateDIB.h"

#include "imaging/dib/DIB.h"
#include "imaging/dib/DIBFactory.h"
#include "imaging/dib/PixelFormat.h"
#include "imaging/ops/RotateKernel.h"

CDIBPtr RotateDIB(const CDIBPtr& source, int angle, ConvertCallback progress, void* context, double progressStart,
                  double progressEnd)
{
    const auto factory = CDIBFactory::GetInstance();
    int turn = 0;
    if (!source.IsValid() || !factory || !NormalizeQuarterTurn(angle, turn))
        return {};
    const CDIB& from = *source;
    const bool swapped = turn == 90 || turn == 270;
    CDIBPtr result = factory->GetDIB(swapped ? from.GetHeight() : from.GetWidth(),
                                     swapped ? from.GetWidth() : from.GetHeight(), from.GetBitCount(),
                                     from.GetColorCount(), from.GetColorTable(), nullptr,
                                     from.GetPixelFormat() == PF_GREY16);
    if (!result.IsValid() || !RotateKernel(source, result, turn, progress, context, progressStart, progressEnd))
        return {};
    return result;
}
