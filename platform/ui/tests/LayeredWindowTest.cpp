// Layered popups fade by their constant alpha without taking the keyboard,
// covers follow the window they cover and show a colour or a frozen picture,
// and window opacity is only claimed where the platform shows it.

#include "platform/ui/fx/LayeredPopup.h"
#include "platform/ui/fx/Overlay.h"
#include "platform/ui/fx/ValueAnimator.h"
#include "platform/ui/fx/WindowAlpha.h"
#include "platform/ui/gfx/GdiObjects.h"
#include "platform/ui/testkit/PixelProbe.h"
#include "platform/ui/testkit/UiTest.h"
#include "platform/ui/wnd/Styles.h"

#include <QApplication>
#include <QLineEdit>
#include <QPainter>
#include <QVBoxLayout>

#include <cmath>
#include <vector>

namespace ui {
namespace {

using test::PixelIs;

// A window that paints one colour, so covers can be told from it.
class Painted : public QWidget {
public:
    QColor colour = Qt::blue;

protected:
    void paintEvent(QPaintEvent*) override { QPainter(this).fillRect(rect(), colour); }
};

// What a translucent window shows over a white screen.
QImage OverWhite(QWidget& widget)
{
    QImage layer(widget.size(), QImage::Format_ARGB32_Premultiplied);
    layer.fill(Qt::transparent);
    widget.render(&layer, QPoint(), QRegion(), QWidget::DrawChildren);
    QImage screen(widget.size(), QImage::Format_RGB32);
    screen.fill(Qt::white);
    QPainter(&screen).drawImage(0, 0, layer);
    return screen;
}

BYTE Blend(int over, int under, int alpha) { return static_cast<BYTE>(std::lround((over * alpha + under * (255 - alpha)) / 255.0)); }

class LayeredWindows : public test::UiTest {
protected:
    Wnd owner;
    void SetUp() override
    {
        ASSERT_TRUE(owner.Create(u"Owner", WS_OVERLAPPEDWINDOW, RECT{100, 100, 500, 400}, nullptr, 0));
    }
    void TearDown() override
    {
        WindowAlpha::OverrideSupported(std::nullopt);
        test::UiTest::TearDown();
    }
};

TEST_F(LayeredWindows, PopupFadesInOneSixtiethSecondStepsToExactlyOpaque)
{
    LayeredPopup popup;
    ASSERT_TRUE(popup.CreatePopup(&owner, RECT{150, 150, 190, 170}));
    QImage red(40, 20, QImage::Format_ARGB32_Premultiplied);
    red.fill(qRgba(255, 0, 0, 255));
    popup.UpdateLayered(red, 0);
    EXPECT_EQ(popup.Widget()->size(), QSize(40, 20));
    EXPECT_TRUE(PixelIs(OverWhite(*popup.Widget()), 10, 10, RGB(255, 255, 255)));

    qint64 now = 0;
    ValueAnimator fade;
    fade.SetClock([&] { return now; });
    std::vector<int> alphas;
    int ends = 0;
    fade.Start(1, 255, 250, 1000 / 60, [&](double value, bool last) {
        popup.SetAlpha(static_cast<BYTE>(value));
        alphas.push_back(popup.Alpha());
        ends += last ? 1 : 0;
    });
    for (int step = 1; step <= 17; ++step) {
        now = step * 1000 / 60;
        fade.Tick();
        if (step == 8) { // halfway: the picture shows partly over what is beneath
            const int a = alphas.back();
            EXPECT_TRUE(PixelIs(OverWhite(*popup.Widget()), 10, 10, RGB(255, Blend(0, 255, a), Blend(0, 255, a)), 2))
                << "alpha " << a;
        }
    }
    ASSERT_FALSE(alphas.empty());
    EXPECT_EQ(alphas.back(), 255);
    EXPECT_EQ(ends, 1);
    for (size_t i = 1; i < alphas.size(); ++i)
        EXPECT_GT(alphas[i], alphas[i - 1]);
    EXPECT_TRUE(PixelIs(OverWhite(*popup.Widget()), 39, 19, RGB(255, 0, 0)));
}

TEST_F(LayeredWindows, PopupShowsWithoutTakingTheKeyboard)
{
    auto* edit = new QLineEdit(owner.Widget());
    owner.Widget()->show();
    owner.Widget()->activateWindow();
    edit->setFocus();
    ASSERT_TRUE(test::WaitFor([&] { return QApplication::focusWidget() == edit; }));

    LayeredPopup popup;
    ASSERT_TRUE(popup.CreatePopup(&owner, RECT{150, 150, 250, 200}));
    popup.UpdateLayered(QImage(100, 50, QImage::Format_ARGB32_Premultiplied), 255);
    popup.ShowNoActivate();
    test::Drain();
    EXPECT_TRUE(popup.Widget()->isVisible());
    EXPECT_TRUE(popup.Widget()->isWindow());
    EXPECT_EQ(QApplication::focusWidget(), edit);
    EXPECT_EQ(QApplication::activeWindow(), owner.Widget());
    EXPECT_EQ(popup.Widget()->parentWidget(), owner.Widget()); // owned: it goes with its owner
}

TEST_F(LayeredWindows, OverlayFollowsItsHostAndShowsItsColourUnderAlpha)
{
    Painted host;
    host.resize(120, 80);
    host.show();
    Overlay whole(&host);
    Overlay part(&host, QRect(10, 10, 20, 20));
    whole.SetColor(RGB(255, 0, 0));
    whole.SetAlpha(128);
    whole.show();
    EXPECT_EQ(whole.geometry(), host.rect());
    host.resize(200, 150);
    EXPECT_EQ(whole.geometry(), QRect(0, 0, 200, 150));
    EXPECT_EQ(part.geometry(), QRect(10, 10, 20, 20));

    const QImage shown = test::Render(host);
    EXPECT_TRUE(PixelIs(shown, 100, 100, RGB(128, 0, 127), 1)); // half red over blue
    whole.SetAlpha(0);
    EXPECT_TRUE(PixelIs(test::Render(host), 100, 100, RGB(0, 0, 255)));
}

TEST_F(LayeredWindows, FrozenOverlayKeepsTheOldPictureWhileTheHostChanges)
{
    Painted host;
    host.resize(60, 40);
    Overlay cover(&host);
    cover.Freeze();
    cover.show();
    EXPECT_TRUE(cover.IsFrozen());
    EXPECT_EQ(cover.cursor().shape(), Qt::WaitCursor);
    host.colour = Qt::green;
    const QImage shown = test::Render(host);
    EXPECT_TRUE(PixelIs(shown, 30, 20, RGB(0, 0, 255)));
    cover.hide();
    EXPECT_TRUE(PixelIs(test::Render(host), 30, 20, RGB(0, 255, 0)));
}

TEST_F(LayeredWindows, OpacityOnlyWhereThePlatformShowsIt)
{
    owner.Widget()->show();
    struct Case {
        bool supported;
        BOOL result;
        BYTE after;
    };
    for (const Case c : {Case{false, FALSE, 255}, Case{true, TRUE, 64}}) {
        WindowAlpha::OverrideSupported(c.supported);
        owner.Widget()->setWindowOpacity(1.0);
        EXPECT_EQ(WindowAlpha::Set(owner.Widget(), 64), c.result);
        EXPECT_EQ(WindowAlpha::Get(owner.Widget()), c.after);
    }
    WindowAlpha::OverrideSupported(std::nullopt);
    EXPECT_TRUE(WindowAlpha::Supported()); // the offscreen platform keeps the value
    EXPECT_FALSE(WindowAlpha::Set(nullptr, 10));
}

TEST_F(LayeredWindows, WindowRegionClipsAndComesOff)
{
    const Region client(RECT{4, 20, 396, 296});
    ASSERT_TRUE(WindowAlpha::SetRegion(owner.Widget(), &client));
    EXPECT_EQ(owner.Widget()->mask(), QRegion(4, 20, 392, 276));
    ASSERT_TRUE(WindowAlpha::SetRegion(owner.Widget(), nullptr));
    EXPECT_TRUE(owner.Widget()->mask().isEmpty());
}

} // namespace
} // namespace ui
