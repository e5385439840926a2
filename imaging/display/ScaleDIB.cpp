#include "imaging/display/ScaleDIB.h"

#include "imaging/dib/DIB.h"
#include "imaging/dib/DIBFactory.h"
#include "imaging/display/DisplayReducer.h"
#include "imaging/ops/ImageOps.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

// Block averaging reads palette, 5-5-5, 24- and 64-bit pictures; 16-bit grey
// would be mistaken for 5-5-5 and 32-bit pictures would lose their alpha.
bool IsReducible(const CDIB& dib)
{
    const int format = dib.GetPixelFormat();
    return format != PF_GREY16 && format != PF_BGRA32 && CanDecodeForDisplay(DisplaySource::FromDIB(dib));
}

// Runs the reduction into a buffer of the target's geometry and copies it in
// row by row, so banded targets work and nothing is written on refusal.
template <typename Reduce>
int ReduceInto(CDIB& target, Reduce reduce)
{
    const std::int64_t stride = target.GetStride();
    std::vector<BYTE> buffer(std::size_t(stride * target.GetHeight()));
    reduce(ReduceTarget{buffer.data(), stride, target.GetWidth(), target.GetHeight()});
    for (std::int32_t r = 0; r < target.GetHeight(); ++r)
        std::memcpy(target.GetRow(r), buffer.data() + r * stride, std::size_t(stride));
    return 1;
}

int ReduceColour(const CDIBPtr& source, const CDIBPtr& target)
{
    const DisplaySource from = DisplaySource::FromDIB(*source);
    const SourceRect whole{0, 0, from.width, from.height};
    return ReduceInto(*target, [&](const ReduceTarget& to) { ReduceToBGR(from, whole, to, nullptr); });
}

bool Usable(const CDIBPtr& source, const CDIBPtr& target, int targetBits)
{
    return source.IsValid() && target.IsValid() && target->GetBitCount() == targetBits;
}

} // namespace

int ReduceDIB24(const CDIBPtr& source, const CDIBPtr& target)
{
    if (!Usable(source, target, 24) || !IsReducible(*source))
        return 0;
    return ReduceColour(source, target);
}

int ReduceDIB64(const CDIBPtr& source, const CDIBPtr& target)
{
    if (!Usable(source, target, 24) || source->GetBitCount() != 64)
        return 0;
    return ReduceColour(source, target);
}

int ReduceGreyDIB8(const CDIBPtr& source, const CDIBPtr& target)
{
    if (!Usable(source, target, 8) || source->GetBitCount() != 8 || source->GetColorTable() == nullptr)
        return 0;
    const DisplaySource from = DisplaySource::FromDIB(*source);
    return ReduceInto(*target, [&](const ReduceTarget& to) { ReduceToGrey(from, to); });
}

int EnlargeDIB(const CDIBPtr& source, CDIBPtr& target)
{
    if (source.IsNull() || target.IsNull())
        return 0;
    target = ResampleDIB(source, target->GetSize());
    return target.IsValid() ? 1 : 0;
}

bool CanReduceGrey(const CDIBPtr& source, SIZE size)
{
    return source.IsValid() && source->GetPixelFormat() == PF_GREY8 && source->GetWidth() > size.cx &&
           source->GetHeight() > size.cy;
}

int ScaleDIBTo(const CDIBPtr& source, CDIBPtr& target)
{
    if (!source.IsValid() || !target.IsValid())
        return 0;
    const SIZE from = source->GetSize();
    const SIZE to = target->GetSize();
    const bool shrinkX = to.cx <= from.cx;
    const bool shrinkY = to.cy <= from.cy;
    const bool growOnly = !(shrinkX && shrinkY) && to.cx >= from.cx && to.cy >= from.cy;
    if (!IsReducible(*source) || growOnly)
        return EnlargeDIB(source, target);
    const auto reduce = [&](const CDIBPtr& picture) {
        return picture->GetBitCount() == 64 ? ReduceDIB64(picture, target) : ReduceDIB24(picture, target);
    };
    if (shrinkX && shrinkY)
        return reduce(source);
    // One axis grows, the other shrinks: enlarge to the larger of both, then reduce.
    const CDIBPtr larger = ResampleDIB(source, {std::max(from.cx, to.cx), std::max(from.cy, to.cy)});
    return larger.IsValid() ? reduce(larger) : 0;
}

int ScaleDIB(const CDIBPtr& source, CDIBPtr& out, SIZE size, bool noGrey)
{
    out.Reset();
    if (!source.IsValid() || size.cx <= 0 || size.cy <= 0)
        return 0;
    const auto factory = CDIBFactory::GetInstance();
    if (!noGrey && CanReduceGrey(source, size)) {
        out = factory->GetGreyDIB8(size.cx, size.cy);
        if (!out.IsValid() || !ReduceGreyDIB8(source, out)) {
            out.Reset();
            return 0;
        }
        return 1;
    }
    if (source->GetPixelFormat() == PF_BGRA32) {
        out = ResampleDIB(source, size);
        return out.IsValid() ? 1 : 0;
    }
    out = factory->GetDIB(size.cx, size.cy, 24);
    if (!out.IsValid() || !ScaleDIBTo(source, out)) {
        out.Reset();
        return 0;
    }
    return 1;
}
