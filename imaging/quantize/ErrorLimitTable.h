#pragma once
// Soft limit on diffused errors: small errors pass, larger ones are halved and
// the largest capped at 32, which keeps error diffusion from smearing colour
// across sharp edges.

#include <array>

using ErrorLimitTable = std::array<int, 511>; // index e + 255 for e in -255..255

void BuildErrorLimitTable(ErrorLimitTable& table);
