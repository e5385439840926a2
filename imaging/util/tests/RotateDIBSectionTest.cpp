#include "imaging/dib/DIB.h"
#include "imaging/dib/tests/FactoryFixture.h"
#include "imaging/util/RotateDIBSection.h"

#include <cstring>
#include <vector>

namespace {

using RotateSection = FactoryTest;

// Each pixel's bytes tell its source column and storage row apart.
BYTE SampleByte(std::int32_t column, std::int32_t row, int k)
{
    return static_cast<BYTE>(column * 7 + row * 13 + k * 101);
}

CDIBPtr Numbered(CDIBFactory& factory, std::int32_t width, std::int32_t height, int bits)
{
    CDIBPtr dib = factory.GetDIB(width, height, bits);
    const int bytes = bits / 8;
    for (std::int32_t i = 0; i < height; ++i)
        for (std::int32_t j = 0; j < width; ++j)
            for (int k = 0; k < bytes; ++k)
                dib->GetRow(i)[j * bytes + k] = SampleByte(j, i, k);
    return dib;
}

struct TurnCase {
    int angle;
    bool swapped;
    // Destination (column, storage row) of source pixel (j, i) in a W x H picture.
    void (*place)(std::int32_t j, std::int32_t i, std::int32_t w, std::int32_t h, std::int32_t& c, std::int32_t& r);
};

const TurnCase kTurns[] = {
    {90, true, [](auto j, auto i, auto w, auto, auto& c, auto& r) { c = i; r = w - 1 - j; }},
    {180, false, [](auto j, auto i, auto w, auto h, auto& c, auto& r) { c = w - 1 - j; r = h - 1 - i; }},
    {270, true, [](auto j, auto i, auto, auto h, auto& c, auto& r) { c = h - 1 - i; r = j; }},
    {-90, true, [](auto j, auto i, auto, auto h, auto& c, auto& r) { c = h - 1 - i; r = j; }},
};

TEST_F(RotateSection, EveryPixelLandsWhereTheTurnPutsIt)
{
    constexpr std::int32_t W = 5, H = 3;
    for (int bits : {8, 16, 24}) {
        const CDIBPtr source = Numbered(*factory, W, H, bits);
        for (const TurnCase& t : kTurns) {
            const CDIBPtr turned = RotateDIBSection(source, {}, t.angle);
            ASSERT_TRUE(turned.IsValid()) << bits << " bits, angle " << t.angle;
            EXPECT_EQ(turned->GetWidth(), t.swapped ? H : W);
            EXPECT_EQ(turned->GetHeight(), t.swapped ? W : H);
            EXPECT_EQ(turned->GetBitCount(), bits);
            EXPECT_EQ(turned->GetStride() % 4, 0);
            const int bytes = bits / 8;
            for (std::int32_t i = 0; i < H; ++i)
                for (std::int32_t j = 0; j < W; ++j) {
                    std::int32_t c = 0, r = 0;
                    t.place(j, i, W, H, c, r);
                    for (int k = 0; k < bytes; ++k)
                        ASSERT_EQ(turned->GetRow(r)[c * bytes + k], SampleByte(j, i, k))
                            << bits << " bits, angle " << t.angle << ", pixel " << j << "," << i;
                }
        }
    }
}

TEST_F(RotateSection, HalfTurnMirrorsOneBitRowsBitByBit)
{
    CDIBPtr mono = factory->GetDIB(10, 2, 1);
    std::memset(mono->GetRow(0), 0, mono->GetStride());
    std::memset(mono->GetRow(1), 0, mono->GetStride());
    mono->GetRow(0)[0] = 0xC0; // columns 0 and 1 of the bottom row
    const CDIBPtr turned = RotateDIBSection(mono, {}, 180);
    ASSERT_TRUE(turned.IsValid());
    EXPECT_EQ(turned->GetRow(0)[0], 0);
    EXPECT_EQ(turned->GetRow(0)[1], 0);
    EXPECT_EQ(turned->GetRow(1)[0], 0);
    EXPECT_EQ(turned->GetRow(1)[1], 0xC0) << "columns 8 and 9 of the top row";
}

TEST_F(RotateSection, QuarterTurnAndBackRestoresAnIndexedPicture)
{
    const CDIBPtr source = Numbered(*factory, 7, 4, 8);
    const CDIBPtr back = RotateDIBSection(RotateDIBSection(source, {}, 90), {}, 270);
    ASSERT_TRUE(back.IsValid());
    ASSERT_EQ(back->GetWidth(), 7);
    for (std::int32_t i = 0; i < 4; ++i)
        EXPECT_EQ(0, std::memcmp(back->GetRow(i), source->GetRow(i), 7)) << "row " << i;
}

TEST_F(RotateSection, NoTurnOrNoPictureGivesNothing)
{
    const CDIBPtr source = Numbered(*factory, 4, 4, 8);
    for (int angle : {0, 360, -360, 45, 100})
        EXPECT_FALSE(RotateDIBSection(source, {}, angle).IsValid()) << angle;
    EXPECT_FALSE(RotateDIBSection(CDIBPtr(), {}, 90).IsValid());
}

TEST_F(RotateSection, IndexesResolveThroughThePaletteWhereItHasEntries)
{
    std::vector<RGBQUAD> own(16);
    for (int i = 0; i < 16; ++i)
        own[i] = RGBQUAD{0, 0, BYTE(i * 16), 0};
    CDIBPtr source = factory->GetDIB(3, 2, 4, 16, own.data());
    const std::vector<PALETTEENTRY> palette = {{10, 20, 30, 0}, {40, 50, 60, 0}, {70, 80, 90, 0}};

    struct Case {
        const char* name;
        std::span<const PALETTEENTRY> palette;
    };
    for (const Case& c : {Case{"with palette", palette}, Case{"without", {}}}) {
        const CDIBPtr turned = RotateDIBSection(source, c.palette, 90);
        ASSERT_TRUE(turned.IsValid()) << c.name;
        ASSERT_EQ(turned->GetColorCount(), 16u) << c.name;
        for (int i = 0; i < 16; ++i) {
            const RGBQUAD e = turned->GetColorTable()[i];
            const bool fromPalette = std::size_t(i) < c.palette.size();
            const RGBQUAD expected = fromPalette ? RGBQUAD{c.palette[i].peBlue, c.palette[i].peGreen,
                                                           c.palette[i].peRed, 0}
                                                 : own[i];
            EXPECT_TRUE(e.rgbBlue == expected.rgbBlue && e.rgbGreen == expected.rgbGreen &&
                        e.rgbRed == expected.rgbRed)
                << c.name << ", entry " << i;
        }
    }
    EXPECT_EQ(source->GetColorTable()[0].rgbRed, 0) << "the source keeps its own table";
}

} // namespace
