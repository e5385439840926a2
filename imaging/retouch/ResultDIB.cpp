#include "imaging/retouch/ResultDIB.h"

#include "imaging/dib/DIB.h"
#include "imaging/dib/DIBFactory.h"
#include "imaging/dib/PixelFormat.h"

CDIBPtr CreateDIBLike(const CDIBPtr& source, bool contiguous)
{
    if (!source.IsValid() || !source->GetBitmapInfo())
        return {};
    const std::uint32_t colours = source->GetColorCount();
    return CDIBFactory::GetInstance()->GetDIB(source->GetWidth(), source->GetHeight(), source->GetBitCount(),
                                              colours, colours ? source->GetColorTable() : nullptr, nullptr,
                                              source->GetPixelFormat() == PF_GREY16, !contiguous);
}

bool SameGeometry(const CDIBPtr& a, const CDIBPtr& b)
{
    return a.IsValid() && b.IsValid() && a->GetBitmapInfo() && b->GetBitmapInfo() &&
           a->GetWidth() == b->GetWidth() && a->GetHeight() == b->GetHeight() &&
           a->GetBitCount() == b->GetBitCount();
}
