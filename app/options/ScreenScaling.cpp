#include "app/options/ScreenScaling.h"

#include <atomic>
#include <cmath>
#include <cstdint>

namespace screenscale {

namespace {

std::atomic<int> g_dpiX{96};
std::atomic<int> g_dpiY{96};

int Scale(int n, int dpi)
{
    return int(float(n) * float(dpi) / 96.0f);
}

int Unscale(int n, int dpi)
{
    const std::int64_t product = std::int64_t(n) * 96;
    return int(std::llround(double(product) / double(dpi)));
}

} // namespace

void SetDotsPerInch(int x, int y)
{
    g_dpiX = x > 0 ? x : 96;
    g_dpiY = y > 0 ? y : 96;
}

int DotsPerInchX()
{
    return g_dpiX;
}

int DotsPerInchY()
{
    return g_dpiY;
}

int ScaleX(int n)
{
    return Scale(n, g_dpiX);
}

int ScaleY(int n)
{
    return Scale(n, g_dpiY);
}

int UnscaleX(int n)
{
    return Unscale(n, g_dpiX);
}

int UnscaleY(int n)
{
    return Unscale(n, g_dpiY);
}

} // namespace screenscale
