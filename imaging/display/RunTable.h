#pragma once
// How many items of one axis fall into each cell of another: the display
// scaler distributes source pixels over destination pixels (reduction) and
// destination pixels over source pixels (enlargement) with the same rule.

#include <cstdint>
#include <vector>

// cells + 1 entries; entry k is the number of the items that land in cell k
// (item i, counted from 1, lands in cell floor((i × cells − 1) / items)), so
// the first item of cell k is floor(k × items / cells). The last entry is 1
// and only closes the table. Empty for non-positive counts.
std::vector<std::int32_t> BuildRunTable(std::int32_t items, std::int32_t cells);
