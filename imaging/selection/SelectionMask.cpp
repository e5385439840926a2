#include "imaging/selection/SelectionMask.h"

#include "imaging/dib/DIB.h"
#include "imaging/dib/DIBFactory.h"

#include <array>
#include <cstring>

namespace {

CDIBPtr MakeMask(std::int32_t width, std::int32_t height)
{
    auto factory = CDIBFactory::GetInstance();
    if (!factory)
        return {};
    std::array<RGBQUAD, 256> ramp;
    for (int i = 0; i < 256; ++i)
        ramp[i] = RGBQUAD{BYTE(i), BYTE(i), BYTE(i), 0};
    CDIBPtr mask = factory->GetDIB(width, height, 8, 256, ramp.data());
    if (mask.IsValid())
        for (std::int32_t y = 0; y < height; ++y)
            std::memset(mask->GetRow(y), 0, static_cast<std::size_t>(mask->GetStride()));
    return mask;
}

} // namespace

CSelectionMask::CSelectionMask(std::int32_t width, std::int32_t height)
    : m_width(width), m_height(height), m_points(kInitialCapacity), m_verticalRuns(kInitialCapacity),
      m_horizontalRuns(kInitialCapacity), m_mask(MakeMask(width, height))
{
}

template <typename T>
void CSelectionMask::Append(std::vector<T>& items, std::uint32_t& count, const T& item)
{
    if (count == items.size())
        items.resize(items.size() * 2);
    items[count++] = item;
}

void CSelectionMask::AddPoint(POINT point)
{
    Append(m_points, m_pointCount, point);
}

void CSelectionMask::AddVerticalRun(const RECT& run)
{
    Append(m_verticalRuns, m_verticalRunCount, run);
}

void CSelectionMask::AddHorizontalRun(const RECT& run)
{
    Append(m_horizontalRuns, m_horizontalRunCount, run);
}
