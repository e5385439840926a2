#include "imaging/retouch/Retouch.h"

#include "imaging/dib/DIB.h"
#include "imaging/dib/PixelFormat.h"
#include "imaging/dib/tests/FactoryFixture.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

using RetouchToBitmap = FactoryTest;

int StopAtOnce(void*, std::int32_t, std::int32_t) { return 0; }

void Scatter(CDIB& dib)
{
    for (std::int32_t i = 0; i < dib.GetHeight(); ++i)
        for (std::int32_t k = 0; k < dib.GetWidth() * 3; ++k)
            dib.GetRow(i)[k] = static_cast<BYTE>((i * 97 + k * 53) % 251);
}

using ToBitmap = HBITMAP (*)(const CDIBPtr&, int, ConvertCallback, void*);
using ToDIB = CDIBPtr (*)(const CDIBPtr&, int, ConvertCallback, void*);

struct Operation {
    const char* name;
    ToBitmap toBitmap;
    ToDIB toDIB;
};

const Operation kOperations[] = {{"soften", SoftenToBitmap, SoftenDIB}, {"sharpen", SharpenToBitmap, SharpenDIB}};

TEST_F(RetouchToBitmap, SectionHoldsWhatTheBitmapFormGives)
{
    CDIBPtr plain = factory->GetDIB(9, 7, 24);
    CDIBPtr banded = factory->GetBandedDIB(9, 7, 24);
    Scatter(*plain);
    Scatter(*banded);
    for (const Operation& op : kOperations) {
        for (const CDIBPtr& source : {plain, banded}) {
            for (int strength : {0, 37, 100}) {
                SCOPED_TRACE(testing::Message() << op.name << " strength " << strength << " banded "
                                                << source->IsBanded());
                const CDIBPtr expected = op.toDIB(source, strength, nullptr, nullptr);
                const HBITMAP section = op.toBitmap(source, strength, nullptr, nullptr);
                ASSERT_NE(section, nullptr);
                DIBSECTION ds;
                ASSERT_NE(GetObject(section, sizeof ds, &ds), 0);
                EXPECT_EQ(std::memcmp(&ds.dsBmih, &source->GetBitmapInfo()->bmiHeader, sizeof ds.dsBmih), 0);
                for (std::int32_t i = 0; i < 7; ++i) {
                    const BYTE* row = static_cast<const BYTE*>(ds.dsBm.bmBits) + i * ds.dsBm.bmWidthBytes;
                    EXPECT_EQ(std::memcmp(row, expected->GetRow(i), 27), 0) << "row " << i;
                }
                EXPECT_EQ(DeleteObject(section), TRUE);
            }
        }
    }
}

TEST_F(RetouchToBitmap, OtherFormatsRefusalsAndStopsGiveNothing)
{
    CDIBPtr picture = factory->GetDIB(6, 6, 24);
    Scatter(*picture);
    for (const Operation& op : kOperations) {
        SCOPED_TRACE(op.name);
        for (int bits : {8, 32, 64})
            EXPECT_EQ(op.toBitmap(factory->GetDIB(6, 6, bits), 50, nullptr, nullptr), nullptr) << bits;
        EXPECT_EQ(op.toBitmap(factory->GetDIB(6, 6, 16, 0, nullptr, nullptr, true), 50, nullptr, nullptr), nullptr);
        EXPECT_EQ(op.toBitmap(CDIBPtr(), 50, nullptr, nullptr), nullptr);
        EXPECT_EQ(op.toBitmap(picture, 101, nullptr, nullptr), nullptr);
        EXPECT_EQ(op.toBitmap(picture, -1, nullptr, nullptr), nullptr);
        EXPECT_EQ(op.toBitmap(picture, 50, StopAtOnce, nullptr), nullptr);
    }
}

} // namespace
