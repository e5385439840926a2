#include "platform/ui/gfx/DisplayScale.h"

#include <QGuiApplication>
#include <QScreen>

#include <cstdlib>

namespace ui {
namespace {

struct Resolution {
    int x = 96;
    int y = 96;
    bool known = false;
};

Resolution& Current()
{
    static Resolution r;
    if (!r.known && QGuiApplication::instance() != nullptr) {
        if (const QScreen* screen = QGuiApplication::primaryScreen()) {
            r.x = static_cast<int>(screen->logicalDotsPerInchX());
            r.y = static_cast<int>(screen->logicalDotsPerInchY());
            r.known = true;
        }
    }
    return r;
}

int Scale(int length, int dpi) { return static_cast<int>(static_cast<float>(length) * static_cast<float>(dpi) / 96.0f); }

} // namespace

int MulDiv(int a, int b, int c)
{
    if (c == 0)
        return -1;
    const long long product = static_cast<long long>(a) * b;
    const long long half = std::llabs(c) / 2;
    // Round half away from zero on the magnitude, then give back the sign.
    const long long magnitude = (std::llabs(product) + half) / std::llabs(c);
    return static_cast<int>(((product < 0) != (c < 0)) ? -magnitude : magnitude);
}

int DisplayScale::LogPixelsX() { return Current().x; }
int DisplayScale::LogPixelsY() { return Current().y; }
int DisplayScale::ScaleX(int length) { return Scale(length, LogPixelsX()); }
int DisplayScale::ScaleY(int length) { return Scale(length, LogPixelsY()); }

float DisplayScale::StepFactor(int dpi)
{
    static constexpr float factors[] = {1.0f, 1.25f, 1.5f, 2.0f};
    return factors[StepIndex(dpi)];
}

int DisplayScale::StepIndex(int dpi)
{
    if (dpi >= 192)
        return 3;
    if (dpi >= 144)
        return 2;
    return dpi >= 120 ? 1 : 0;
}

int DisplayScale::ScaleStepped(int length)
{
    return static_cast<int>(static_cast<float>(length) * StepFactor(LogPixelsY()));
}

void DisplayScale::Override(int dpiX, int dpiY)
{
    Resolution& r = Current();
    r = Resolution{};
    if (dpiX > 0 && dpiY > 0)
        r = Resolution{dpiX, dpiY, true};
}

} // namespace ui
