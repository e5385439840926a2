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

DIBSECTION Query(HBITMAP section)
{
    DIBSECTION ds{};
    GetObject(section, sizeof ds, &ds);
    return ds;
}

const BYTE* Row(const DIBSECTION& ds, std::int32_t i)
{
    return static_cast<const BYTE*>(ds.dsBm.bmBits) + std::int64_t(i) * ds.dsBm.bmWidthBytes;
}

// Row y counted from the top as the picture is seen, whatever the row order.
const BYTE* SeenRow(const DIBSECTION& ds, std::int32_t y)
{
    return Row(ds, ds.dsBmih.biHeight < 0 ? y : ds.dsBm.bmHeight - 1 - y);
}

// Deletes the sections a test makes.
struct Sections {
    std::vector<HBITMAP> made;
    HBITMAP operator()(HBITMAP section)
    {
        made.push_back(section);
        return section;
    }
    ~Sections()
    {
        for (HBITMAP section : made)
            DeleteObject(section);
    }
};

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
    Sections keep;
    for (int bits : {8, 16, 24, 32}) {
        const HBITMAP source = keep(Numbered(*factory, W, H, bits)->CreateHBITMAP());
        for (const TurnCase& t : kTurns) {
            const HBITMAP turned = keep(RotateDIBSection(source, {}, t.angle));
            ASSERT_NE(turned, nullptr) << bits << " bits, angle " << t.angle;
            const DIBSECTION ds = Query(turned);
            EXPECT_EQ(ds.dsBm.bmWidth, t.swapped ? H : W);
            EXPECT_EQ(ds.dsBm.bmHeight, t.swapped ? W : H);
            EXPECT_EQ(ds.dsBm.bmBitsPixel, bits);
            EXPECT_EQ(ds.dsBm.bmWidthBytes % 4, 0);
            const int bytes = bits / 8;
            for (std::int32_t i = 0; i < H; ++i)
                for (std::int32_t j = 0; j < W; ++j) {
                    std::int32_t c = 0, r = 0;
                    t.place(j, i, W, H, c, r);
                    for (int k = 0; k < bytes; ++k)
                        ASSERT_EQ(Row(ds, r)[c * bytes + k], SampleByte(j, i, k))
                            << bits << " bits, angle " << t.angle << ", pixel " << j << "," << i;
                }
        }
    }
}

TEST_F(RotateSection, RowsStoredTopFirstTurnTheSameWayAsSeen)
{
    Sections keep;
    const CDIBPtr picture = Numbered(*factory, 5, 3, 24);
    const HBITMAP bottomUp = keep(picture->CreateHBITMAP());
    const HBITMAP topDown = keep(picture->CreateHBITMAP(true));
    for (const TurnCase& t : kTurns) {
        const DIBSECTION expected = Query(keep(RotateDIBSection(bottomUp, {}, t.angle)));
        const DIBSECTION turned = Query(keep(RotateDIBSection(topDown, {}, t.angle)));
        ASSERT_NE(turned.dsBm.bmBits, nullptr) << t.angle;
        EXPECT_LT(turned.dsBmih.biHeight, 0) << "keeps the source's row order, angle " << t.angle;
        ASSERT_EQ(turned.dsBm.bmHeight, expected.dsBm.bmHeight);
        for (std::int32_t y = 0; y < turned.dsBm.bmHeight; ++y)
            EXPECT_EQ(std::memcmp(SeenRow(turned, y), SeenRow(expected, y), 3 * turned.dsBm.bmWidth), 0)
                << "angle " << t.angle << ", row " << y;
    }
}

TEST_F(RotateSection, HalfTurnMirrorsOneBitRowsBitByBit)
{
    CDIBPtr mono = factory->GetDIB(10, 2, 1);
    std::memset(mono->GetRow(0), 0, mono->GetStride());
    std::memset(mono->GetRow(1), 0, mono->GetStride());
    mono->GetRow(0)[0] = 0xC0; // columns 0 and 1 of the bottom row
    Sections keep;
    const HBITMAP turned = keep(RotateDIBSection(keep(mono->CreateHBITMAP()), {}, 180));
    ASSERT_NE(turned, nullptr);
    const DIBSECTION ds = Query(turned);
    EXPECT_EQ(Row(ds, 0)[0], 0);
    EXPECT_EQ(Row(ds, 0)[1], 0);
    EXPECT_EQ(Row(ds, 1)[0], 0);
    EXPECT_EQ(Row(ds, 1)[1], 0xC0) << "columns 8 and 9 of the top row";
}

TEST_F(RotateSection, QuarterTurnAndBackRestoresAnIndexedPicture)
{
    const CDIBPtr source = Numbered(*factory, 7, 4, 8);
    Sections keep;
    const HBITMAP section = keep(source->CreateHBITMAP());
    const HBITMAP back = keep(RotateDIBSection(keep(RotateDIBSection(section, {}, 90)), {}, 270));
    ASSERT_NE(back, nullptr);
    const DIBSECTION ds = Query(back);
    ASSERT_EQ(ds.dsBm.bmWidth, 7);
    for (std::int32_t i = 0; i < 4; ++i)
        EXPECT_EQ(0, std::memcmp(Row(ds, i), source->GetRow(i), 7)) << "row " << i;
    EXPECT_NE(Query(section).dsBm.bmBits, nullptr) << "the source section stays the caller's";
}

TEST_F(RotateSection, NoTurnOrNoPictureGivesNothing)
{
    Sections keep;
    const HBITMAP source = keep(Numbered(*factory, 4, 4, 8)->CreateHBITMAP());
    for (int angle : {0, 360, -360, 45, 100})
        EXPECT_EQ(RotateDIBSection(source, {}, angle), nullptr) << angle;
    const HBITMAP dead = Numbered(*factory, 4, 4, 8)->CreateHBITMAP();
    DeleteObject(dead);
    EXPECT_EQ(RotateDIBSection(dead, {}, 90), nullptr);
    EXPECT_EQ(RotateDIBSection(nullptr, {}, 90), nullptr);
    EXPECT_EQ(RotateDIBSection(keep(factory->GetDIB(4, 4, 48)->CreateHBITMAP()), {}, 90), nullptr);
}

TEST_F(RotateSection, IndexesResolveThroughThePaletteWhereItHasEntries)
{
    std::vector<RGBQUAD> own(16);
    for (int i = 0; i < 16; ++i)
        own[i] = RGBQUAD{0, 0, BYTE(i * 16), 0};
    Sections keep;
    const HBITMAP source = keep(factory->GetDIB(3, 2, 4, 16, own.data())->CreateHBITMAP());
    const std::vector<PALETTEENTRY> palette = {{10, 20, 30, 0}, {40, 50, 60, 0}, {70, 80, 90, 0}};

    struct Case {
        const char* name;
        std::span<const PALETTEENTRY> palette;
    };
    for (const Case& c : {Case{"with palette", palette}, Case{"without", {}}}) {
        const HBITMAP turned = keep(RotateDIBSection(source, c.palette, 90));
        ASSERT_NE(turned, nullptr) << c.name;
        std::vector<RGBQUAD> table(16);
        ASSERT_EQ(GetDIBColorTable(turned, 0, 16, table.data()), 16u) << c.name;
        for (int i = 0; i < 16; ++i) {
            const RGBQUAD e = table[i];
            const bool fromPalette = std::size_t(i) < c.palette.size();
            const RGBQUAD expected = fromPalette ? RGBQUAD{c.palette[i].peBlue, c.palette[i].peGreen,
                                                           c.palette[i].peRed, 0}
                                                 : own[i];
            EXPECT_TRUE(e.rgbBlue == expected.rgbBlue && e.rgbGreen == expected.rgbGreen &&
                        e.rgbRed == expected.rgbRed)
                << c.name << ", entry " << i;
        }
    }
    RGBQUAD first;
    GetDIBColorTable(source, 0, 1, &first);
    EXPECT_EQ(first.rgbRed, 0) << "the source keeps its own table";
}

} // namespace
