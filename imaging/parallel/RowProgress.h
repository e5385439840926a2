#pragma once
// Progress of a row loop as a percentage: the callback sees (context,
// rows done x 100 / height, 100) each time that percentage grows, and its
// 0 answer cancels.

#include "imaging/convert/BufferConvert.h"

#include <cstdint>

class RowProgress {
public:
    RowProgress(ConvertCallback progress, void* context, std::int32_t height)
        : m_progress(progress), m_context(context), m_height(height > 0 ? height : 1)
    {
    }

    // False when the callback asks to stop.
    bool RowDone(std::int32_t rowsDone)
    {
        if (!m_progress)
            return true;
        const int percent = static_cast<int>(std::int64_t(rowsDone) * 100 / m_height);
        if (percent <= m_last)
            return true;
        m_last = percent;
        return m_progress(m_context, percent, 100) != 0;
    }

private:
    ConvertCallback m_progress;
    void* m_context;
    std::int32_t m_height;
    int m_last = 0;
};
