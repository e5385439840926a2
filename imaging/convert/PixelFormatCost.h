#pragma once
// Which accepted pixel format a picture should be converted to: a fixed table
// of costs (0 same format, larger is worse, -1 not convertible) and loss flags
// between the eleven format codes.

#include <cstdint>
#include <span>

int PixelFormatConversionCost(int source, int target, int* loss = nullptr);
// The accepted code of lowest cost; among equal costs the one nearest the end
// of the list. -1 when nothing in the list can be reached.
int ChooseBestPixelFormat(int source, const int* accepted, int count);
inline int ChooseBestPixelFormat(int source, std::span<const int> accepted)
{
    return ChooseBestPixelFormat(source, accepted.data(), static_cast<int>(accepted.size()));
}
