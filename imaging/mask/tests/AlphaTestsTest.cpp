#include "imaging/mask/AlphaTests.h"

#include "imaging/dib/DIB.h"
#include "imaging/dib/tests/FactoryFixture.h"
#include "imaging/testing/TestPictures.h"

#include <gtest/gtest.h>

namespace {

class AlphaTestsTest : public FactoryTest {};

TEST_F(AlphaTestsTest, AnswersFollowEveryAlphaSample)
{
    struct Case {
        CDIBPtr dib;
        bool transparent, opaque;
    };
    CDIBPtr oneClear = testpic::Filled32(40, 30, 1, 2, 3, 255);
    testpic::At(oneClear, 39, 29)[3] = 0;
    CDIBPtr oneSet = testpic::Filled64(40, 30, 1, 2, 3, 0);
    testpic::Words(oneSet, 17, 3)[3] = 1;
    const Case cases[] = {
        {testpic::Filled32(40, 30, 9, 9, 9, 0), true, false},
        {testpic::Filled32(40, 30, 9, 9, 9, 255), false, true},
        {oneClear, false, false},
        {testpic::Filled64(40, 30, 1, 2, 3, 65535), false, true},
        {testpic::Filled64(40, 30, 1, 2, 3, 255), false, false},
        {oneSet, false, false},
        {testpic::Filled24(40, 30, 0, 0, 0), false, false},
        {CDIBPtr(), false, false},
    };
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        EXPECT_EQ(IsFullyTransparent(cases[i].dib), cases[i].transparent) << i;
        EXPECT_EQ(IsFullyOpaque(cases[i].dib), cases[i].opaque) << i;
    }
}

} // namespace
