#include "imaging/retouch/Overlay.h"

#include "imaging/dib/DIB.h"
#include "imaging/dib/tests/FactoryFixture.h"
#include "imaging/testing/TestPictures.h"

#include <gtest/gtest.h>

namespace {

using testpic::At;

class OverlayTest : public FactoryTest {};

TEST_F(OverlayTest, PlacementTilingAndKey)
{
    CDIBPtr base = testpic::Filled24(8, 6, 1, 1, 1);
    CDIBPtr overlay = testpic::Filled24(2, 2, 9, 9, 9);
    At(overlay, 1, 0)[0] = 50; // key candidate elsewhere than top-left
    struct Case {
        OverlayOptions options;
        int x, y, expected;
    };
    OverlayOptions placed;
    placed.x = 3, placed.y = 2;
    OverlayOptions tiled = placed;
    tiled.tile = 1;
    OverlayOptions keyed = placed;
    keyed.transparent = 1;
    keyed.key[0] = 50, keyed.key[1] = 9, keyed.key[2] = 9;
    OverlayOptions ownKey = placed;
    ownKey.transparent = ownKey.keyFromOverlay = 1; // top-left is 9, 9, 9
    const Case cases[] = {
        {placed, 3, 2, 9}, {placed, 4, 2, 50}, {placed, 5, 2, 1}, {placed, 2, 3, 1}, {placed, 3, 4, 1},
        {tiled, 0, 0, 50}, {tiled, 7, 5, 9},   {tiled, 1, 0, 9},  {tiled, 4, 0, 50},
        {keyed, 4, 2, 1},  {keyed, 3, 2, 9},
        {ownKey, 3, 2, 1}, {ownKey, 4, 2, 50},
    };
    for (const auto& c : cases) {
        CDIBPtr result = OverlayDIB(base, overlay, c.options);
        ASSERT_TRUE(result.IsValid());
        EXPECT_EQ(At(result, c.x, c.y)[0], c.expected) << c.x << "," << c.y;
    }
    EXPECT_EQ(At(base, 3, 2)[0], 1);
}

TEST_F(OverlayTest, GreyBaseGivesGreyResult)
{
    CDIBPtr result = OverlayDIB(testpic::Grey8(4, 4, 10), testpic::Filled24(2, 2, 200, 200, 200), OverlayOptions{});
    ASSERT_TRUE(result.IsValid());
    EXPECT_EQ(result->GetBitCount(), 8);
    EXPECT_TRUE(result->IsGrey());
    EXPECT_EQ(At(result, 0, 0)[0], 200);
    EXPECT_EQ(At(result, 3, 3)[0], 10);
}

} // namespace
