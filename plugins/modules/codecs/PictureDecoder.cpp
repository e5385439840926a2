#include "plugins/modules/codecs/PictureDecoder.h"

#include "plugins/modules/codecs/CodecError.h"

namespace codecs {

void CheckPage(std::int32_t page, std::int32_t count)
{
    Require(page >= 0 && page < count, CodecStatus::BadRequest);
}

int ReductionDenominator(std::int64_t width, std::int64_t height, const DecodeRequest& request, int maxDenominator)
{
    if (request.wantedWidth <= 0 && request.wantedHeight <= 0)
        return 1;
    int denominator = 1;
    while (denominator < maxDenominator) {
        const int next = denominator * 2;
        // Scaled sides round up, as libjpeg's and LibRaw's reductions do.
        if ((width + next - 1) / next < request.wantedWidth || (height + next - 1) / next < request.wantedHeight)
            break;
        denominator = next;
    }
    return denominator;
}

void ReportProgress(const DecodeRequest& request, std::int32_t done, std::uint32_t total)
{
    if (request.progress && !request.progress(done, total))
        throw CodecError(CodecStatus::Cancelled);
}

} // namespace codecs
