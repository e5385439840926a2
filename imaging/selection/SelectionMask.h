#pragma once
// The selection of an edit canvas: an 8-bit mask of the image's size (0 not
// selected, 255 selected, grey-ramp palette) with the polygon points and the
// outline runs that edit and draw it, and the bounding box of the selected
// pixels. When memory for the mask runs out the handle stays empty and
// everything else is set all the same.

#include "imaging/dib/DIBPtr.h"
#include "platform/types/WinTypes.h"

#include <cstdint>
#include <vector>

class CSelectionMask {
public:
    enum CombineMode { Replace = 0, Add = 1, Subtract = 2 };
    static constexpr std::uint32_t kInitialCapacity = 500;

    CSelectionMask(std::int32_t width, std::int32_t height);
    CSelectionMask(const CSelectionMask&) = delete;
    CSelectionMask& operator=(const CSelectionMask&) = delete;

    // Appending to a full array doubles its capacity.
    void AddPoint(POINT point);
    void AddVerticalRun(const RECT& run);
    void AddHorizontalRun(const RECT& run);

    std::int32_t combineMode = Replace;
    std::int32_t GetWidth() const { return m_width; }
    std::int32_t GetHeight() const { return m_height; }
    std::uint32_t GetPointCapacity() const { return static_cast<std::uint32_t>(m_points.size()); }
    std::uint32_t GetVerticalRunCapacity() const { return static_cast<std::uint32_t>(m_verticalRuns.size()); }
    std::uint32_t GetHorizontalRunCapacity() const { return static_cast<std::uint32_t>(m_horizontalRuns.size()); }
    std::uint32_t GetPointCount() const { return m_pointCount; }
    std::uint32_t GetVerticalRunCount() const { return m_verticalRunCount; }
    std::uint32_t GetHorizontalRunCount() const { return m_horizontalRunCount; }
    const POINT* GetPoints() const { return m_points.data(); }
    const RECT* GetVerticalRuns() const { return m_verticalRuns.data(); }
    const RECT* GetHorizontalRuns() const { return m_horizontalRuns.data(); }
    const CDIBPtr& GetMask() const { return m_mask; }

    // Bounding box of the selected pixels, right and bottom exclusive; empty
    // as (65535, 65535, 0, 0).
    RECT bounds{65535, 65535, 0, 0};
    // Outline-drawing progress over the horizontal and the vertical runs.
    std::uint32_t horizontalProgress = 0;
    std::uint32_t verticalProgress = 0;
    // Marching-ants phase 0..7, paint counter, and the flag the outline
    // painting loop tests to stop.
    std::int32_t antsPhase = 0;
    std::uint32_t paintCount = 0;
    std::int32_t phaseStepped = 1;

private:
    template <typename T>
    static void Append(std::vector<T>& items, std::uint32_t& count, const T& item);

    std::int32_t m_width;
    std::int32_t m_height;
    std::vector<POINT> m_points;
    std::vector<RECT> m_verticalRuns;
    std::vector<RECT> m_horizontalRuns;
    std::uint32_t m_pointCount = 0;
    std::uint32_t m_verticalRunCount = 0;
    std::uint32_t m_horizontalRunCount = 0;
    CDIBPtr m_mask;
};
