#include "core/gdi/BitmapAlpha.h"
#include "core/gdi/DibHeader.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <vector>

namespace {

std::array<int, 4> PixelBytes(const ui::Bitmap& bitmap, int x, int y)
{
    const BYTE* p = bitmap.Image().constScanLine(y) + 4 * x;
    return {p[0], p[1], p[2], p[3]};
}

void PutPixel(ui::Bitmap& bitmap, int x, int y, std::array<BYTE, 4> bgra)
{
    std::memcpy(bitmap.Image().scanLine(y) + 4 * x, bgra.data(), 4);
}

TEST(BitmapAlpha, ScalesColourByAlphaRoundingDown)
{
    ui::Bitmap bitmap = ui::Bitmap::Create(1, 1, true);
    PutPixel(bitmap, 0, 0, {200, 100, 50, 128});
    ASSERT_TRUE(ScaleBitmapByAlpha(bitmap, false));
    EXPECT_EQ(PixelBytes(bitmap, 0, 0), (std::array<int, 4>{100, 50, 25, 128}));
}

TEST(BitmapAlpha, ColourKeyMakesTheBottomLeftColourTransparent)
{
    ui::Bitmap bitmap = ui::Bitmap::Create(2, 2, true);
    PutPixel(bitmap, 0, 0, {1, 2, 3, 0});     // top-left: other colour
    PutPixel(bitmap, 1, 0, {9, 9, 9, 0});     // top-right: the key colour
    PutPixel(bitmap, 0, 1, {9, 9, 9, 0});     // bottom-left: the key
    PutPixel(bitmap, 1, 1, {9, 9, 10, 7});    // bottom-right: close, but not the key
    ASSERT_TRUE(ScaleBitmapByAlpha(bitmap, true));
    EXPECT_EQ(PixelBytes(bitmap, 0, 0), (std::array<int, 4>{1, 2, 3, 255}));
    EXPECT_EQ(PixelBytes(bitmap, 1, 0), (std::array<int, 4>{9, 9, 9, 0}));
    EXPECT_EQ(PixelBytes(bitmap, 0, 1), (std::array<int, 4>{9, 9, 9, 0}));
    EXPECT_EQ(PixelBytes(bitmap, 1, 1), (std::array<int, 4>{9, 9, 10, 255}));
}

TEST(BitmapAlpha, SetAndTestAlpha)
{
    ui::Bitmap bitmap = ui::Bitmap::Create(3, 2, true);
    EXPECT_FALSE(BitmapHasAlpha(bitmap));
    PutPixel(bitmap, 2, 1, {0, 0, 0, 1});
    EXPECT_TRUE(BitmapHasAlpha(bitmap));
    ASSERT_TRUE(SetBitmapAlpha(bitmap, 0));
    EXPECT_FALSE(BitmapHasAlpha(bitmap));
    ASSERT_TRUE(SetBitmapAlpha(bitmap, 77));
    EXPECT_EQ(PixelBytes(bitmap, 1, 1)[3], 77);
}

TEST(BitmapAlpha, RefusesBitmapsThatAreNot32Bit)
{
    ui::Bitmap empty;
    ui::Bitmap grey(QImage(4, 4, QImage::Format_Grayscale8));
    for (ui::Bitmap* b : {&empty, &grey}) {
        EXPECT_FALSE(SetBitmapAlpha(*b, 1));
        EXPECT_FALSE(BitmapHasAlpha(*b));
        EXPECT_FALSE(ScaleBitmapByAlpha(*b, true));
    }
}

TEST(CopyBitmapRect, CopiesTheAreaAndBlackensWhatLiesOutside)
{
    ui::Bitmap bitmap = ui::Bitmap::Create(4, 4, false);
    bitmap.Image().fill(qRgb(10, 20, 30));
    const ui::Bitmap part = CopyBitmapRect(bitmap, 3, 1, 2, 2);
    ASSERT_EQ(part.Width(), 2);
    EXPECT_EQ(part.Image().pixel(0, 0), qRgb(10, 20, 30));
    EXPECT_EQ(qRed(part.Image().pixel(1, 0)), 0);
    EXPECT_TRUE(CopyBitmapRect(bitmap, 0, 0, 0, 3).IsNull());
}

std::vector<BYTE> InfoHeader(WORD bits, DWORD used)
{
    BITMAPINFOHEADER h;
    h.biSize = 40;
    h.biBitCount = bits;
    h.biClrUsed = used;
    std::vector<BYTE> bytes(sizeof h);
    std::memcpy(bytes.data(), &h, sizeof h);
    return bytes;
}

std::vector<BYTE> CoreHeader(WORD bits)
{
    std::vector<BYTE> bytes(12, 0);
    bytes[0] = 12;
    bytes[10] = static_cast<BYTE>(bits);
    return bytes;
}

struct TableCase {
    std::vector<BYTE> header;
    DWORD expected;
};

class ColourTableSize : public ::testing::TestWithParam<TableCase> {};

TEST_P(ColourTableSize, FollowsHeaderKindAndBitCount)
{
    EXPECT_EQ(DibColorTableSize(GetParam().header.data()), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Headers, ColourTableSize,
                         ::testing::Values(TableCase{InfoHeader(8, 0), 1024}, TableCase{InfoHeader(8, 17), 68},
                                           TableCase{InfoHeader(24, 0), 0}, TableCase{InfoHeader(1, 0), 8},
                                           TableCase{InfoHeader(16, 0), 0}, TableCase{CoreHeader(4), 48},
                                           TableCase{CoreHeader(8), 768}, TableCase{CoreHeader(24), 0}));

struct SmallDib {
    BITMAPINFOHEADER header;
    RGBQUAD colours[2];
};

TEST(DibToImage, BottomUpRowsComeOutTopDown)
{
    SmallDib dib{};
    dib.header.biSize = 40;
    dib.header.biWidth = 2;
    dib.header.biHeight = 2;
    dib.header.biBitCount = 24;
    // Two rows of 2 pixels (6 bytes) padded to 8; storage row 0 is the bottom.
    const BYTE bits[16] = {0, 0, 255, 0, 255, 0, 0, 0, /* bottom: red, green */
                           255, 0, 0, 255, 255, 255, 0, 0 /* top: blue, white */};
    const QImage image = DibToImage(reinterpret_cast<const BITMAPINFO*>(&dib), bits);
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(image.pixel(0, 0), qRgb(0, 0, 255));
    EXPECT_EQ(image.pixel(1, 0), qRgb(255, 255, 255));
    EXPECT_EQ(image.pixel(0, 1), qRgb(255, 0, 0));
    EXPECT_EQ(image.pixel(1, 1), qRgb(0, 255, 0));

    dib.header.biHeight = -2; // top-down: the first stored row is the top
    EXPECT_EQ(DibToImage(reinterpret_cast<const BITMAPINFO*>(&dib), bits).pixel(0, 0), qRgb(255, 0, 0));
}

TEST(DibToImage, PaletteAndFiveBitPixels)
{
    SmallDib dib{};
    dib.header.biSize = 40;
    dib.header.biWidth = 3;
    dib.header.biHeight = 1;
    dib.header.biBitCount = 1;
    dib.colours[0] = {0, 0, 0, 0};
    dib.colours[1] = {10, 20, 30, 0};
    const BYTE mono[4] = {0x40, 0, 0, 0}; // pixels 0, 1, 0
    const QImage image = DibToImage(reinterpret_cast<const BITMAPINFO*>(&dib), mono);
    EXPECT_EQ(image.pixel(1, 0), qRgb(30, 20, 10));
    EXPECT_EQ(image.pixel(2, 0), qRgb(0, 0, 0));

    dib.header.biBitCount = 16;
    const BYTE five[8] = {0x00, 0x7C, 0xE0, 0x03, 0x1F, 0x00, 0, 0}; // red, green, blue
    const QImage colours = DibToImage(reinterpret_cast<const BITMAPINFO*>(&dib), five);
    EXPECT_EQ(colours.pixel(0, 0), qRgb(255, 0, 0));
    EXPECT_EQ(colours.pixel(1, 0), qRgb(0, 255, 0));
    EXPECT_EQ(colours.pixel(2, 0), qRgb(0, 0, 255));
}

TEST(DibToImage, RefusesWhatItCannotRead)
{
    SmallDib dib{};
    dib.header.biSize = 40;
    dib.header.biWidth = 2;
    dib.header.biHeight = 2;
    dib.header.biBitCount = 24;
    const BYTE bits[16] = {};
    dib.header.biCompression = BI_RLE8;
    EXPECT_TRUE(DibToImage(reinterpret_cast<const BITMAPINFO*>(&dib), bits).isNull());
    dib.header.biCompression = BI_RGB;
    dib.header.biBitCount = 12;
    EXPECT_TRUE(DibToImage(reinterpret_cast<const BITMAPINFO*>(&dib), bits).isNull());
    dib.header.biBitCount = 24;
    dib.header.biWidth = 1 << 20;
    EXPECT_TRUE(DibToImage(reinterpret_cast<const BITMAPINFO*>(&dib), bits).isNull());
    EXPECT_TRUE(DibToImage(nullptr, bits).isNull());
}

} // namespace
