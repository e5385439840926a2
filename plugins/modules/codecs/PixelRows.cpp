#include "plugins/modules/codecs/PixelRows.h"

#include <algorithm>

namespace codecs {

namespace {

std::uint8_t OnWhite(int sample, int alpha)
{
    return std::uint8_t((sample * alpha + 255 * (255 - alpha) + 127) / 255);
}

std::uint8_t PremultipliedOnWhite(int sample, int alpha)
{
    return std::uint8_t(std::min(255, sample + 255 - alpha));
}

} // namespace

void BgraRowOnWhite(const std::uint8_t* bgra, std::uint8_t* bgr, std::int32_t width)
{
    for (std::int32_t x = 0; x < width; ++x, bgra += 4, bgr += 3) {
        bgr[0] = OnWhite(bgra[0], bgra[3]);
        bgr[1] = OnWhite(bgra[1], bgra[3]);
        bgr[2] = OnWhite(bgra[2], bgra[3]);
    }
}

void RgbaRowToDib(const std::uint8_t* rgba, std::uint8_t* to, std::int32_t width, bool withAlpha, bool premultiplied)
{
    const auto onWhite = premultiplied ? PremultipliedOnWhite : OnWhite;
    for (std::int32_t x = 0; x < width; ++x, rgba += 4) {
        if (withAlpha) {
            to[0] = rgba[2], to[1] = rgba[1], to[2] = rgba[0], to[3] = rgba[3];
            to += 4;
        } else {
            to[0] = onWhite(rgba[2], rgba[3]), to[1] = onWhite(rgba[1], rgba[3]), to[2] = onWhite(rgba[0], rgba[3]);
            to += 3;
        }
    }
}

} // namespace codecs
