// The drawing checks themselves must catch a drawing that is off by a pixel,
// and goldens must never be rewritten unless asked.

#include "platform/ui/gfx/DC.h"
#include "platform/ui/gfx/Geometry.h"
#include "platform/ui/testkit/PixelProbe.h"
#include "platform/ui/testkit/UiTest.h"

#include <QWidget>

#include <cstdlib>
#include <filesystem>

namespace ui {
namespace {

class PixelProbe : public test::UiTest {
protected:
    std::filesystem::path folder;
    void SetUp() override
    {
        unsetenv("KORVANE_UPDATE_GOLDENS"); // a run that regenerates goldens must not change what this test sees
        char tmpl[] = "/tmp/korvane-golden-XXXXXX";
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        folder = tmpl;
    }
    void TearDown() override
    {
        unsetenv("KORVANE_UPDATE_GOLDENS");
        std::filesystem::remove_all(folder);
        test::UiTest::TearDown();
    }
    static QImage Square(int shift)
    {
        QImage img(20, 20, QImage::Format_RGB32);
        img.fill(Qt::white);
        DC dc(img);
        dc.FillSolidRect(Rect(5 + shift, 5, 15 + shift, 15), RGB(0, 0, 0));
        return img;
    }
};

TEST_F(PixelProbe, AShiftedDrawingFailsItsProbe)
{
    EXPECT_TRUE(test::PixelIs(Square(0), 5, 5, RGB(0, 0, 0)));
    EXPECT_FALSE(test::PixelIs(Square(1), 5, 5, RGB(0, 0, 0)));
    EXPECT_FALSE(test::PixelIs(Square(0), 25, 5, RGB(0, 0, 0))); // outside the image is a failure, not a crash
    EXPECT_TRUE(test::PixelIs(Square(0), 0, 0, RGB(250, 250, 250), 5));
}

TEST_F(PixelProbe, GoldensAreWrittenOnlyOnRequest)
{
    const std::string dir = folder.string();
    EXPECT_FALSE(test::MatchesGolden(Square(0), dir, "square"));
    EXPECT_FALSE(std::filesystem::exists(folder / "square.png"));

    setenv("KORVANE_UPDATE_GOLDENS", "1", 1);
    EXPECT_TRUE(test::MatchesGolden(Square(0), dir, "square"));
    unsetenv("KORVANE_UPDATE_GOLDENS");

    EXPECT_TRUE(test::MatchesGolden(Square(0), dir, "square"));
    EXPECT_FALSE(test::MatchesGolden(Square(1), dir, "square"));
    EXPECT_TRUE(test::MatchesGolden(Square(0), dir, "square")); // the failed comparison left the golden alone
}

TEST_F(PixelProbe, RenderShowsWhatAWidgetPaints)
{
    QWidget w;
    w.resize(30, 20);
    w.setAutoFillBackground(true);
    QPalette p = w.palette();
    p.setColor(QPalette::Window, QColor(10, 20, 30));
    w.setPalette(p);
    const QImage img = test::Render(w);
    EXPECT_TRUE(test::PixelIs(img, 29, 19, RGB(10, 20, 30)));
}

} // namespace
} // namespace ui
