#include "imaging/quantize/ErrorDiffusion.h"

void ErrorDiffusion::Init(std::int32_t width)
{
    m_width = width;
    m_sums.assign((static_cast<std::size_t>(width) + 2) * 3, 0);
}
