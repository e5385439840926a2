#include "catalogue/storage/CatalogDefaults.h"

namespace {

constexpr ThumbDefnDefault kThumbDefns[] = {
    {1, 512, 512, 90, 24},
    {2, 192, 192, 90, 24},
    {3, 48, 48, 90, 24},
};

} // namespace

std::span<const ThumbDefnDefault> DefaultThumbDefns() { return kThumbDefns; }
