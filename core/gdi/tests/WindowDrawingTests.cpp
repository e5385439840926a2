#include "core/gdi/BufferMemDC.h"
#include "core/gdi/DibViewWnd.h"
#include "core/gdi/ScreenInfo.h"
#include "platform/ui/gfx/Geometry.h"
#include "platform/ui/gfx/SystemColors.h"
#include "platform/ui/testkit/PixelProbe.h"
#include "platform/ui/testkit/UiTest.h"
#include "platform/ui/wnd/Styles.h"

#include <QLocale>

namespace {

using Drawing = ui::test::UiTest;

TEST_F(Drawing, BufferIsCopiedToTheSameLogicalPlace)
{
    QImage target(40, 30, QImage::Format_RGB32);
    target.fill(Qt::white);
    {
        ui::DC dc(target);
        dc.SetWindowOrg(5, 5); // logical (15, 10) is device (10, 5)
        CBufferMemDC buffer(dc, RECT{15, 10, 25, 20}, RGB(0, 0, 255));
        buffer->FillSolidRect(RECT{20, 15, 22, 17}, RGB(255, 0, 0));
    }
    EXPECT_TRUE(ui::test::PixelIs(target, 10, 5, RGB(0, 0, 255)));
    EXPECT_TRUE(ui::test::PixelIs(target, 15, 10, RGB(255, 0, 0)));
    EXPECT_TRUE(ui::test::PixelIs(target, 19, 14, RGB(0, 0, 255)));
    EXPECT_TRUE(ui::test::PixelIs(target, 20, 15, RGB(255, 255, 255)));
    EXPECT_TRUE(ui::test::PixelIs(target, 9, 5, RGB(255, 255, 255)));
}

TEST_F(Drawing, DiscardedBufferLeavesTheTargetUnchanged)
{
    QImage target(20, 20, QImage::Format_RGB32);
    target.fill(Qt::green);
    const QImage before = target.copy();
    {
        ui::DC dc(target);
        CBufferMemDC buffer(dc, RECT{2, 2, 18, 18}, RGB(0, 0, 0));
        buffer->FillSolidRect(RECT{4, 4, 8, 8}, RGB(255, 0, 0));
        buffer.Discard();
    }
    EXPECT_EQ(target, before);
}

struct Dib2x1 {
    BITMAPINFOHEADER header;
    BYTE bits[8];
};

Dib2x1 RedBlueDib()
{
    Dib2x1 dib{};
    dib.header.biSize = 40;
    dib.header.biWidth = 2;
    dib.header.biHeight = 1;
    dib.header.biBitCount = 24;
    const BYTE bits[8] = {0, 0, 255, 255, 0, 0, 0, 0}; // red, blue
    std::copy(std::begin(bits), std::end(bits), dib.bits);
    return dib;
}

class DibView : public Drawing {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(parent.Create(u"", ui::WS_POPUP, RECT{0, 0, 300, 200}, nullptr, 0));
        ASSERT_TRUE(view.Create(u"", ui::WS_CHILD | ui::WS_VISIBLE, RECT{10, 10, 50, 30}, &parent, 7));
    }
    ui::Wnd parent;
    DibViewWnd view;
};

TEST_F(DibView, PaintsButtonFaceUntilGivenADib)
{
    const QImage empty = ui::test::Render(*view.Widget());
    EXPECT_TRUE(ui::test::PixelIs(empty, 5, 5, ui::GetSysColor(ui::COLOR_BTNFACE)));

    Dib2x1 dib = RedBlueDib();
    EXPECT_EQ(view.SendMessage(kDibViewSetDib, reinterpret_cast<WPARAM>(&dib.header),
                               reinterpret_cast<LPARAM>(dib.bits)),
              1);
    const QImage shown = ui::test::Render(*view.Widget());
    // Stretched over 40 × 20: red fills the left half, blue the right.
    EXPECT_TRUE(ui::test::PixelIs(shown, 2, 10, RGB(255, 0, 0)));
    EXPECT_TRUE(ui::test::PixelIs(shown, 37, 10, RGB(0, 0, 255)));
}

TEST_F(DibView, PackedDibFindsItsBitsAfterTheHeader)
{
    Dib2x1 packed = RedBlueDib();
    EXPECT_EQ(view.SendMessage(kDibViewSetPackedDib, 0, reinterpret_cast<LPARAM>(&packed)), 1);
    const QImage shown = ui::test::Render(*view.Widget());
    EXPECT_TRUE(ui::test::PixelIs(shown, 37, 10, RGB(0, 0, 255)));
    EXPECT_EQ(view.SendMessage(kDibViewSetPackedDib, 0, 0), 0);
}

TEST_F(DibView, FitRectCentresTheDibSizePlusFour)
{
    RECT area{0, 0, 200, 100};
    EXPECT_EQ(view.SendMessage(kDibViewFitRect, 0, reinterpret_cast<LPARAM>(&area)), 0); // no DIB yet
    Dib2x1 dib = RedBlueDib();
    dib.header.biWidth = 20; // only the header's size matters here
    dib.header.biHeight = 10;
    view.SendMessage(kDibViewSetDib, reinterpret_cast<WPARAM>(&dib.header), reinterpret_cast<LPARAM>(dib.bits));
    EXPECT_EQ(view.SendMessage(kDibViewFitRect, 0, reinterpret_cast<LPARAM>(&area)), 1);
    EXPECT_EQ(view.Widget()->geometry(), QRect(88, 43, 24, 14));

    RECT small{10, 10, 18, 14}; // smaller than the DIB: the rectangle's size + 4
    view.SendMessage(kDibViewFitRect, 0, reinterpret_cast<LPARAM>(&small));
    EXPECT_EQ(view.Widget()->geometry(), QRect(8, 8, 12, 8));
    EXPECT_EQ(view.SendMessage(kDibViewFitRect, 0, 0), 0);
}

TEST_F(Drawing, ScreenDepthIsReportedAsAtMost24)
{
    const int depth = GetScreenColorDepth();
    EXPECT_GT(depth, 0);
    EXPECT_LE(depth, 24);
    EXPECT_NE(depth, 15);
}

struct CharsetCase {
    const char* locale;
    int charset;
};

class UserCharset : public ::testing::TestWithParam<CharsetCase> {};

TEST_P(UserCharset, FollowsTheLanguagesCodePage)
{
    EXPECT_EQ(CharsetForLocale(QLocale(QString::fromLatin1(GetParam().locale))), GetParam().charset);
}

INSTANTIATE_TEST_SUITE_P(Languages, UserCharset,
                         ::testing::Values(CharsetCase{"en_US", 0}, CharsetCase{"de_DE", 0}, CharsetCase{"ja_JP", 128},
                                           CharsetCase{"ko_KR", 129}, CharsetCase{"zh_CN", 134},
                                           CharsetCase{"zh_TW", 136}, CharsetCase{"ru_RU", 204},
                                           CharsetCase{"pl_PL", 238}, CharsetCase{"el_GR", 161},
                                           CharsetCase{"sr_Latn_RS", 238}, CharsetCase{"sr_RS", 204}));

} // namespace
