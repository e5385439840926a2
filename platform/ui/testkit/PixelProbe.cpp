#include "platform/ui/testkit/PixelProbe.h"

#include <QWidget>

#include <cstdlib>
#include <filesystem>
#include <sstream>

namespace ui::test {
namespace {

std::string Hex(COLORREF c)
{
    std::ostringstream s;
    s << "RGB(" << (c & 0xFF) << "," << ((c >> 8) & 0xFF) << "," << ((c >> 16) & 0xFF) << ")";
    return s.str();
}

bool UpdateRequested()
{
    const char* v = std::getenv("KORVANE_UPDATE_GOLDENS");
    return v != nullptr && std::string(v) == "1";
}

} // namespace

QImage Render(QWidget& widget)
{
    QImage image(widget.size(), QImage::Format_RGB32);
    image.fill(Qt::magenta); // anything left unpainted shows up in probes
    widget.render(&image);
    return image;
}

::testing::AssertionResult PixelIs(const QImage& image, int x, int y, COLORREF expected, int tolerance)
{
    if (!image.rect().contains(x, y))
        return ::testing::AssertionFailure() << "(" << x << "," << y << ") is outside the " << image.width() << "x"
                                             << image.height() << " image";
    const QRgb p = image.pixel(x, y);
    const COLORREF got = RGB(qRed(p), qGreen(p), qBlue(p));
    const bool close = std::abs(qRed(p) - int(expected & 0xFF)) <= tolerance &&
                       std::abs(qGreen(p) - int((expected >> 8) & 0xFF)) <= tolerance &&
                       std::abs(qBlue(p) - int((expected >> 16) & 0xFF)) <= tolerance;
    if (close)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "pixel (" << x << "," << y << ") is " << Hex(got) << ", expected "
                                         << Hex(expected) << " within " << tolerance;
}

::testing::AssertionResult MatchesGolden(const QImage& image, const std::string& folder, const std::string& name)
{
    const std::filesystem::path file = std::filesystem::path(folder) / (name + ".png");
    const QImage actual = image.convertToFormat(QImage::Format_RGB32);
    if (UpdateRequested()) {
        std::filesystem::create_directories(folder);
        if (!actual.save(QString::fromStdString(file.string()), "PNG"))
            return ::testing::AssertionFailure() << "cannot write golden " << file;
        return ::testing::AssertionSuccess();
    }
    const QImage golden(QString::fromStdString(file.string()));
    if (golden.isNull())
        return ::testing::AssertionFailure() << "no golden " << file << " (set KORVANE_UPDATE_GOLDENS=1 to create it)";
    const QImage expected = golden.convertToFormat(QImage::Format_RGB32);
    if (expected.size() != actual.size())
        return ::testing::AssertionFailure() << "size differs from golden " << file;
    for (int y = 0; y < actual.height(); ++y)
        for (int x = 0; x < actual.width(); ++x)
            if (actual.pixel(x, y) != expected.pixel(x, y))
                return ::testing::AssertionFailure() << "first difference from " << file << " at (" << x << "," << y << ")";
    return ::testing::AssertionSuccess();
}

} // namespace ui::test
