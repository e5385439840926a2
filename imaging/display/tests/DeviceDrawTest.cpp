#include "imaging/display/DeviceDraw.h"
#include "imaging/display/ScaledDraw.h"
#include "imaging/display/tests/FakeColorManager.h"

#include "imaging/dib/PixelFormat.h"
#include "platform/ui/gfx/DC.h"

#include <gtest/gtest.h>

#include <QImage>

#include <array>
#include <vector>

namespace {

// A packed bitmap built in the test: header, 256-entry table, rows.
struct Packed {
    BITMAPINFOHEADER header{};
    std::array<RGBQUAD, 256> table{};
    std::vector<BYTE> rows;

    Packed(std::int32_t w, std::int32_t h, int bits)
    {
        header.biSize = 40;
        header.biWidth = w;
        header.biHeight = h;
        header.biPlanes = 1;
        header.biBitCount = WORD(bits);
        rows.assign(std::size_t(StandardStride(w, bits) * h), 0);
    }
    BYTE* Row(std::int32_t r) { return rows.data() + r * StandardStride(header.biWidth, header.biBitCount); }
    void Set24(std::int32_t x, std::int32_t r, int b, int g, int red)
    {
        BYTE* p = Row(r) + 3 * x;
        p[0] = BYTE(b), p[1] = BYTE(g), p[2] = BYTE(red);
    }
    DeviceBitmap View() const { return {&header, rows.data(), table.data()}; }
};

QImage Canvas(int w, int h)
{
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(qRgb(1, 2, 3));
    return image;
}

// Blue, green, red of the canvas pixel, in the order the buffers use.
std::array<int, 3> BGR(const QImage& image, int x, int y)
{
    const QRgb c = image.pixel(x, y);
    return {qBlue(c), qGreen(c), qRed(c)};
}

TEST(ClipWarning, TintsByTheNumberOfClippedChannels)
{
    struct Case {
        std::array<BYTE, 3> in;
        bool over, under;
        std::array<int, 3> out;
    } cases[] = {
        {{0, 255, 255}, true, true, {0, 85, 255}},   // two channels over beat one under
        {{200, 0, 0}, true, true, {66, 170, 0}},     // two channels under: green tint
        {{200, 0, 0}, true, false, {200, 0, 0}},      // under warning off
        {{255, 255, 255}, true, false, {0, 0, 255}},  // all over: pure red
        {{100, 120, 140}, true, true, {100, 120, 140}},
    };
    for (const Case& c : cases) {
        const ClipWarning warning{c.over, c.under, 1, 254};
        std::array<BYTE, 3> px = c.in;
        warning.Apply(px.data());
        EXPECT_EQ((std::array<int, 3>{px[0], px[1], px[2]}), c.out);
    }
}

TEST(DrawDIBEnlargedSmooth, InterpolatesInFixedPointAndRepeatsTheLastColumn)
{
    Packed bitmap(2, 1, 24);
    bitmap.Set24(1, 0, 255, 255, 255);
    QImage image = Canvas(6, 1);
    ui::DC dc(image);
    ASSERT_EQ(DrawDIBEnlargedSmooth(dc, {0, 0, 6, 1, 0, 0, 2, 1, false}, bitmap.View(), nullptr, nullptr), 1);
    const int expected[] = {0, 84, 169, 255, 255, 255};
    for (int x = 0; x < 6; ++x)
        EXPECT_EQ(BGR(image, x, 0), (std::array<int, 3>{expected[x], expected[x], expected[x]})) << x;
}

TEST(DrawDIBEnlargedSmooth, InterpolatesRowsDownTheColumns)
{
    // Top-down rows: 0 then 90; doubled vertically the middle row is halfway.
    Packed bitmap(1, 2, 24);
    bitmap.Set24(0, 1, 90, 90, 90);
    QImage image = Canvas(2, 4);
    ui::DC dc(image);
    ASSERT_EQ(DrawDIBEnlargedSmooth(dc, {0, 0, 2, 4, 0, 0, 1, 2, false}, bitmap.View(), nullptr, nullptr), 4);
    EXPECT_EQ(BGR(image, 0, 0)[0], 0);
    EXPECT_EQ(BGR(image, 1, 1)[0], 45);
    EXPECT_EQ(BGR(image, 0, 2)[0], 90);
    EXPECT_EQ(BGR(image, 0, 3)[0], 90);
}

TEST(DeviceDraw, BottomUpFlagKeepsThePictureUpright)
{
    // Storage row 0 blue, row 1 red.
    Packed bitmap(4, 2, 24);
    for (int x = 0; x < 4; ++x) {
        bitmap.Set24(x, 0, 255, 0, 0);
        bitmap.Set24(x, 1, 0, 0, 255);
    }
    for (bool bottomUp : {false, true}) {
        const std::array<int, 3> top = bottomUp ? std::array{0, 0, 255} : std::array{255, 0, 0};
        QImage reduced = Canvas(2, 2);
        QImage replicated = Canvas(8, 4);
        ui::DC rdc(reduced);
        ui::DC pdc(replicated);
        ASSERT_EQ(DrawDIBReduced(rdc, {0, 0, 2, 2, 0, 0, 4, 2, bottomUp}, bitmap.View(), {}, nullptr, nullptr, nullptr), 2);
        ASSERT_EQ(DrawDIBReplicated(pdc, {0, 0, 8, 4, 0, 0, 4, 2, bottomUp}, bitmap.View(), {}, nullptr, nullptr), 4);
        EXPECT_EQ(BGR(reduced, 1, 0), top) << bottomUp;
        EXPECT_EQ(BGR(replicated, 7, 1), top) << bottomUp;
        EXPECT_NE(BGR(replicated, 7, 2), top) << bottomUp;
    }
}

TEST(DeviceDraw, GammaThenColourTransformOncePerBuffer)
{
    Packed bitmap(4, 4, 24);
    for (int r = 0; r < 4; ++r)
        for (int x = 0; x < 4; ++x)
            bitmap.Set24(x, r, 128, 128, 128);
    GammaTable gamma;
    gamma.SetGamma(2.2);
    auto manager = std::make_shared<FakeColorManager>();
    QImage image = Canvas(3, 3);
    ui::DC dc(image);
    ASSERT_EQ(DrawDIBEnlargedSmooth(dc, {0, 0, 3, 3, 1, 1, 2, 2, false}, bitmap.View(), &gamma, manager), 3);
    ASSERT_EQ(manager->calls.size(), 1u);
    EXPECT_EQ(manager->calls[0].rows, 3);
    EXPECT_EQ(manager->calls[0].width, 3);
    EXPECT_EQ(manager->calls[0].stride, 12);
    EXPECT_EQ(BGR(image, 2, 2), (std::array<int, 3>{255 - gamma.Map8(128), gamma.Map8(128), gamma.Map8(128)}));
    EXPECT_EQ(manager.use_count(), 1);
}

TEST(DeviceDraw, ReducerHandsItsBufferOverWhenAsked)
{
    Packed bitmap(8, 8, 24);
    for (int r = 0; r < 8; ++r)
        for (int x = 0; x < 8; ++x)
            bitmap.Set24(x, r, 10, 20, 30);
    QImage image = Canvas(3, 2);
    ui::DC dc(image);
    std::vector<BYTE> kept;
    ASSERT_EQ(DrawDIBReduced(dc, {0, 0, 3, 2, 0, 0, 8, 8, false}, bitmap.View(), {}, nullptr, &kept, nullptr), 2);
    ASSERT_EQ(kept.size(), 2u * 12u);
    EXPECT_EQ(kept[12 + 6], 10);
    EXPECT_EQ(kept[12 + 8], 30);
}

TEST(DeviceDraw, RefusalsDrawNothingAndReleaseTheManager)
{
    Packed colour(4, 4, 24);
    Packed palette(4, 4, 8);
    Packed thirtyTwo(4, 4, 32);
    const DeviceBitmap noTable{&palette.header, palette.rows.data(), nullptr};
    const DeviceBitmap noBits{&colour.header, nullptr, nullptr};
    const DeviceBitmap noHeader{nullptr, colour.rows.data(), nullptr};
    struct Case {
        const char* name;
        DeviceRects rects;
        DeviceBitmap bitmap;
    } cases[] = {
        {"zero destination", {0, 0, 0, 2, 0, 0, 4, 4, false}, colour.View()},
        {"negative source size", {0, 0, 2, 2, 0, 0, -4, 4, false}, colour.View()},
        {"missing bits", {0, 0, 2, 2, 0, 0, 4, 4, false}, noBits},
        {"missing header", {0, 0, 2, 2, 0, 0, 4, 4, false}, noHeader},
        {"palette without table", {0, 0, 2, 2, 0, 0, 4, 4, false}, noTable},
        {"unreadable depth", {0, 0, 2, 2, 0, 0, 4, 4, false}, thirtyTwo.View()},
        {"source past the right edge", {0, 0, 2, 2, 1, 0, 4, 4, false}, colour.View()},
        {"bottom-up start row negative", {0, 0, 2, 2, 0, 1, 4, 4, true}, colour.View()},
    };
    for (const Case& c : cases) {
        auto manager = std::make_shared<FakeColorManager>();
        QImage image = Canvas(8, 8);
        const QImage before = image;
        ui::DC dc(image);
        EXPECT_EQ(DrawDIBReduced(dc, c.rects, c.bitmap, {}, nullptr, nullptr, manager), 0) << c.name;
        EXPECT_EQ(DrawDIBReplicated(dc, c.rects, c.bitmap, {}, nullptr, manager), 0) << c.name;
        EXPECT_EQ(DrawDIBEnlargedSmooth(dc, c.rects, c.bitmap, nullptr, manager), 0) << c.name;
        EXPECT_TRUE(manager->calls.empty()) << c.name;
        EXPECT_EQ(manager.use_count(), 1) << c.name;
        EXPECT_EQ(image, before) << c.name;
    }
}

BITMAPINFO* InfoOf(Packed& bitmap, std::vector<BYTE>& storage)
{
    storage.resize(sizeof(BITMAPINFOHEADER) + sizeof(RGBQUAD) * 256);
    std::memcpy(storage.data(), &bitmap.header, sizeof(BITMAPINFOHEADER));
    std::memcpy(storage.data() + sizeof(BITMAPINFOHEADER), bitmap.table.data(), sizeof(RGBQUAD) * 256);
    return reinterpret_cast<BITMAPINFO*>(storage.data());
}

TEST(DrawDIBBitsScaled, DrawsBottomUpBitsUprightAndExactAtOneToOne)
{
    for (int bits : {24, 1}) {
        Packed bitmap(3, 2, bits);
        bitmap.table[1] = {200, 100, 50, 0};
        // Top picture row (storage row 1): first pixel set, the rest clear.
        if (bits == 24)
            bitmap.Set24(0, 1, 200, 100, 50);
        else
            bitmap.Row(1)[0] = 0x80;
        std::vector<BYTE> storage;
        QImage image = Canvas(5, 4);
        ui::DC dc(image);
        ASSERT_EQ(DrawDIBBitsScaled(dc, 1, 1, 3, 2, InfoOf(bitmap, storage), bitmap.rows.data(), 0, 0, 3, 2, true), 2)
            << bits;
        EXPECT_EQ(BGR(image, 1, 1), (std::array<int, 3>{200, 100, 50})) << bits;
        EXPECT_EQ(BGR(image, 2, 1), (std::array<int, 3>{0, 0, 0})) << bits;
        EXPECT_EQ(BGR(image, 1, 2), (std::array<int, 3>{0, 0, 0})) << bits;
        EXPECT_EQ(BGR(image, 0, 0), (std::array<int, 3>{3, 2, 1})) << bits;
    }
}

TEST(DrawDIBBitsScaled, ChoosesByDirectionAndRefusesMixedScaling)
{
    Packed bitmap(4, 4, 24);
    for (int r = 0; r < 4; ++r)
        for (int x = 0; x < 4; ++x)
            bitmap.Set24(x, r, 60, 70, 80);
    std::vector<BYTE> storage;
    BITMAPINFO* info = InfoOf(bitmap, storage);
    struct Case {
        int dw, dh, result;
    } cases[] = {{2, 2, 2}, {4, 2, 2}, {8, 8, 8}, {8, 4, 4}, {2, 8, 0}, {8, 2, 0}};
    for (const Case& c : cases) {
        QImage image = Canvas(8, 8);
        ui::DC dc(image);
        EXPECT_EQ(DrawDIBBitsScaled(dc, 0, 0, c.dw, c.dh, info, bitmap.rows.data(), 0, 0, 4, 4, true), c.result)
            << c.dw << "x" << c.dh;
        const std::array<int, 3> expected = c.result ? std::array{60, 70, 80} : std::array{3, 2, 1};
        EXPECT_EQ(BGR(image, 0, 0), expected) << c.dw << "x" << c.dh;
    }
}

} // namespace
