// Standard control parts drawn by the style: marks appear only when checked,
// arrows point where they are told, and unknown parts draw nothing.

#include "platform/ui/gfx/DC.h"
#include "platform/ui/gfx/Geometry.h"
#include "platform/ui/testkit/UiTest.h"

#include <functional>

namespace ui {
namespace {

class FrameControls : public test::UiTest {
protected:
    QImage Draw(UINT type, UINT state, BOOL* result = nullptr)
    {
        QImage image(32, 32, QImage::Format_RGB32);
        image.fill(Qt::white);
        DC dc(image);
        RECT rc{0, 0, 32, 32};
        const BOOL drawn = dc.DrawFrameControl(rc, type, state);
        if (result)
            *result = drawn;
        return image;
    }
    // Dark pixels inside the part, away from its frame, where `where` holds.
    static int Dark(const QImage& image, const std::function<bool(int, int)>& where)
    {
        int n = 0;
        for (int y = 4; y < 28; ++y)
            for (int x = 4; x < 28; ++x)
                if (where(x, y) && qGray(image.pixel(x, y)) < 100)
                    ++n;
        return n;
    }
};

TEST_F(FrameControls, MarksShowOnlyWhenChecked)
{
    for (UINT kind : {DFCS_BUTTONCHECK, DFCS_BUTTONRADIO}) {
        const QImage off = Draw(DFC_BUTTON, kind);
        const QImage on = Draw(DFC_BUTTON, kind | DFCS_CHECKED);
        EXPECT_NE(off, on) << kind;
        EXPECT_GT(Dark(on, [](int, int) { return true; }), Dark(off, [](int, int) { return true; })) << kind;
    }
}

TEST_F(FrameControls, ArrowsPointWhereTheyAreTold)
{
    // A triangle has more of itself on the side of its base.
    struct Case {
        UINT kind;
        std::function<bool(int, int)> baseSide;
        std::function<bool(int, int)> tipSide;
    };
    const Case cases[] = {
        {DFCS_SCROLLUP, [](int, int y) { return y >= 16; }, [](int, int y) { return y < 16; }},
        {DFCS_SCROLLDOWN, [](int, int y) { return y < 16; }, [](int, int y) { return y >= 16; }},
        {DFCS_SCROLLLEFT, [](int x, int) { return x >= 16; }, [](int x, int) { return x < 16; }},
        {DFCS_SCROLLRIGHT, [](int x, int) { return x < 16; }, [](int x, int) { return x >= 16; }},
    };
    for (const Case& c : cases) {
        const QImage arrow = Draw(DFC_SCROLL, c.kind);
        EXPECT_GT(Dark(arrow, c.baseSide), Dark(arrow, c.tipSide)) << c.kind;
    }
}

TEST_F(FrameControls, EveryKnownPartDrawsAndUnknownOnesRefuse)
{
    struct Case {
        UINT type, state;
        BOOL expected;
    };
    const Case cases[] = {{DFC_CAPTION, DFCS_CAPTIONCLOSE, TRUE}, {DFC_CAPTION, DFCS_CAPTIONMAX, TRUE},
                          {DFC_MENU, DFCS_MENUCHECK, TRUE},      {DFC_MENU, DFCS_MENUBULLET, TRUE},
                          {DFC_SCROLL, DFCS_SCROLLSIZEGRIP, TRUE}, {DFC_BUTTON, DFCS_BUTTONPUSH, TRUE},
                          {DFC_CAPTION, 0x77, FALSE},            {9, 0, FALSE}};
    for (const Case& c : cases) {
        BOOL result = FALSE;
        const QImage image = Draw(c.type, c.state, &result);
        EXPECT_EQ(result, c.expected) << c.type << "/" << c.state;
        if (!c.expected) {
            QImage white(32, 32, QImage::Format_RGB32);
            white.fill(Qt::white);
            EXPECT_EQ(image, white) << c.type << "/" << c.state;
        }
    }
    const QImage bullet = Draw(DFC_MENU, DFCS_MENUBULLET);
    EXPECT_LT(qGray(bullet.pixel(16, 16)), 100);
}

} // namespace
} // namespace ui
