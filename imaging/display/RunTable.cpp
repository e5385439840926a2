#include "imaging/display/RunTable.h"

std::vector<std::int32_t> BuildRunTable(std::int32_t items, std::int32_t cells)
{
    if (items <= 0 || cells <= 0)
        return {};
    std::vector<std::int32_t> runs(std::size_t(cells) + 1, 1);
    const std::int64_t n = items;
    for (std::int64_t k = 0; k < cells; ++k)
        runs[std::size_t(k)] = static_cast<std::int32_t>((k + 1) * n / cells - k * n / cells);
    return runs;
}
