#include "imaging/draw/DrawDIB.h"

#include "imaging/dib/DIB.h"
#include "imaging/dib/tests/FactoryFixture.h"
#include "imaging/testing/TestPictures.h"
#include "platform/ui/gfx/DC.h"

#include <gtest/gtest.h>

#include <QImage>

#include <functional>

namespace {

using testpic::At;

class DrawDIBTest : public FactoryTest {
protected:
    static QImage Canvas() // filled with a colour no test draws
    {
        QImage image(40, 30, QImage::Format_RGB32);
        image.fill(QColor(1, 2, 3));
        return image;
    }
};

TEST_F(DrawDIBTest, OneToOneDrawsUprightAndExact)
{
    CDIBPtr dib = testpic::Filled24(4, 3, 10, 20, 30);
    At(dib, 0, 0)[2] = 200; // storage row 0 is the bottom row
    using Draw = std::function<bool(ui::DC&)>;
    const Draw draws[] = {
        [&](ui::DC& dc) { return DrawDIBScaled(dib, dc, RECT{5, 6, 9, 9}) == 3; },
        [&](ui::DC& dc) { return StretchDrawDIB(dib, dc, RECT{5, 6, 9, 9}); },
    };
    for (const auto& draw : draws) {
        QImage image = Canvas();
        {
            ui::DC dc(image);
            ASSERT_TRUE(draw(dc));
        }
        EXPECT_EQ(image.pixelColor(5, 8), QColor(200, 20, 10));
        EXPECT_EQ(image.pixelColor(6, 6), QColor(30, 20, 10));
        EXPECT_EQ(image.pixelColor(9, 6), QColor(1, 2, 3));
    }
}

TEST_F(DrawDIBTest, MixedScalingDrawsNothing)
{
    QImage image = Canvas();
    {
        ui::DC dc(image);
        EXPECT_EQ(DrawDIBScaled(testpic::Filled24(10, 10, 0, 0, 0), dc, RECT{0, 0, 20, 5}), 0);
        EXPECT_EQ(DrawDIBScaled(CDIBPtr(), dc, RECT{0, 0, 20, 20}), 0);
        EXPECT_FALSE(StretchDrawDIB(CDIBPtr(), dc, RECT{0, 0, 20, 20}));
    }
    EXPECT_EQ(image, Canvas());
}

TEST_F(DrawDIBTest, TransparentPixelsAreRedAtOwnSizeAndBlackStretched)
{
    CDIBPtr clear = testpic::Filled32(4, 4, 50, 60, 70, 0);
    struct Case {
        RECT rect;
        QColor expected;
    };
    for (const auto& c : {Case{{0, 0, 4, 4}, QColor(255, 0, 0)}, Case{{0, 0, 12, 12}, QColor(0, 0, 0)}}) {
        QImage image = Canvas();
        {
            ui::DC dc(image);
            EXPECT_TRUE(StretchDrawDIB(clear, dc, c.rect, 0));
        }
        EXPECT_EQ(image.pixelColor(1, 1), c.expected);
    }
}

TEST_F(DrawDIBTest, DeepPicturesStretchThroughTwentyFourBits)
{
    QImage image = Canvas();
    {
        ui::DC dc(image);
        EXPECT_TRUE(StretchDrawDIB(testpic::Filled64(3, 3, 65535, 0, 32896, 65535), dc, RECT{0, 0, 9, 9}));
    }
    EXPECT_EQ(image.pixelColor(4, 4), QColor(255, 0, 128));
}

} // namespace
