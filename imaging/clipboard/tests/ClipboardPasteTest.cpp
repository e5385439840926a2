#include "imaging/clipboard/ClipboardPaste.h"

#include "imaging/dib/DIB.h"
#include "imaging/dib/PixelFormat.h"
#include "imaging/dib/tests/FactoryFixture.h"
#include "imaging/testing/TestPictures.h"

#include <gtest/gtest.h>

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

#include <cstring>
#include <memory>
#include <vector>

namespace {

using testpic::At;

class ClipboardPasteTest : public FactoryTest {
protected:
    static void SetUpTestSuite()
    {
        static int argc = 1;
        static char name[] = "clipboard";
        static char* argv[] = {name, nullptr};
        static QGuiApplication app(argc, argv);
    }

    // A packed DIB: header, optional masks, rows padded to 4 bytes.
    static std::vector<BYTE> PackedDIB(std::int32_t w, std::int32_t h, int bits, DWORD compression,
                                       const std::vector<std::uint32_t>& masks, const std::vector<BYTE>& rows)
    {
        BITMAPINFOHEADER header{};
        header.biSize = sizeof header;
        header.biWidth = w;
        header.biHeight = h;
        header.biPlanes = 1;
        header.biBitCount = static_cast<WORD>(bits);
        header.biCompression = compression;
        std::vector<BYTE> block(sizeof header + 4 * masks.size());
        std::memcpy(block.data(), &header, sizeof header);
        if (!masks.empty())
            std::memcpy(block.data() + sizeof header, masks.data(), 4 * masks.size());
        block.insert(block.end(), rows.begin(), rows.end());
        return block;
    }

    static void Offer(const std::vector<std::pair<QString, QByteArray>>& formats)
    {
        auto* data = new QMimeData;
        for (const auto& [type, bytes] : formats)
            data->setData(type, bytes);
        QGuiApplication::clipboard()->setMimeData(data);
    }

    static QByteArray Bytes(const std::vector<BYTE>& v) { return QByteArray(reinterpret_cast<const char*>(v.data()), qsizetype(v.size())); }
};

const QByteArray kSvg = "<svg xmlns='http://www.w3.org/2000/svg' width='20' height='10'>"
                        "<rect x='0' y='0' width='5' height='5' fill='#0000ff'/></svg>";

TEST_F(ClipboardPasteTest, FiveSixFiveBecomesFiveFiveFive)
{
    struct Case {
        std::uint16_t in, out;
    };
    // red 5 bits at 11, green 6 at 5, blue 5 at 0; the lowest green bit is dropped.
    const Case cases[] = {{0xFFFF, 0x7FFF}, {0xF800, 0x7C00}, {0x07E0, 0x03E0}, {0x0020, 0x0000},
                          {0x0040, 0x0020}, {0x001F, 0x001F}, {0x0000, 0x0000}};
    std::vector<BYTE> rows;
    for (const auto& c : cases)
        rows.insert(rows.end(), {BYTE(c.in & 0xFF), BYTE(c.in >> 8)});
    rows.resize(16, 0); // 7 pixels padded to 16 bytes
    CDIBPtr dib = PictureFromBitmapBytes(PackedDIB(7, 1, 16, 3, {0xF800, 0x07E0, 0x001F}, rows));
    ASSERT_TRUE(dib.IsValid());
    EXPECT_EQ(dib->GetPixelFormat(), PF_RGB555);
    for (int i = 0; i < 7; ++i) {
        std::uint16_t v;
        std::memcpy(&v, At(dib, i, 0), 2);
        EXPECT_EQ(v, cases[i].out) << i;
    }
}

TEST_F(ClipboardPasteTest, ThirtyTwoBitAlphaArrivesUnchangedFromTheClipboard)
{
    const std::vector<BYTE> rows{1, 2, 3, 4, 5, 6, 7, 0};
    std::vector<BYTE> file{'B', 'M'};
    file.resize(14, 0);
    const auto dib = PackedDIB(2, 1, 32, 0, {}, rows);
    file.insert(file.end(), dib.begin(), dib.end());
    Offer({{"image/bmp", Bytes(file)}, {"image/svg+xml", kSvg}});
    EXPECT_EQ(CanPasteDIB(), 1);
    CDIBPtr pasted = PasteDIBFromClipboard(); // the bitmap wins over the drawing
    ASSERT_TRUE(pasted.IsValid());
    ASSERT_EQ(pasted->GetBitCount(), 32);
    EXPECT_EQ(0, std::memcmp(pasted->GetRow(0), rows.data(), 8));
}

TEST_F(ClipboardPasteTest, DrawingsRenderOverWhiteAtTheirOwnSize)
{
    Offer({{"image/svg+xml", kSvg}});
    EXPECT_EQ(CanPasteDIB(), 1);
    CDIBPtr pasted = PasteDIBFromClipboard();
    ASSERT_TRUE(pasted.IsValid());
    EXPECT_EQ(pasted->GetWidth(), 20);
    EXPECT_EQ(pasted->GetHeight(), 10);
    const BYTE* topLeft = At(pasted, 1, 8); // storage rows are bottom-up
    EXPECT_EQ(topLeft[0], 255);
    EXPECT_EQ(topLeft[2], 0);
    const BYTE* elsewhere = At(pasted, 15, 1);
    EXPECT_EQ(elsewhere[0] + elsewhere[1] + elsewhere[2], 3 * 255);
}

TEST_F(ClipboardPasteTest, BadContentGivesEmptyHandles)
{
    const std::vector<BYTE> rows(16, 0);
    auto huge = PackedDIB(1 << 30, 1, 24, 0, {}, rows);
    auto truncated = PackedDIB(100, 100, 24, 0, {}, rows);
    auto noMasks = PackedDIB(4, 2, 16, 3, {}, {});
    auto oddMasks = PackedDIB(2, 1, 32, 3, {0xFF, 0xFF00, 0xFF0000}, std::vector<BYTE>(8, 0));
    const std::vector<std::vector<BYTE>> blocks{huge, truncated, noMasks, oddMasks, {'B', 'M', 1, 2}, {}};
    for (std::size_t i = 0; i < blocks.size(); ++i)
        EXPECT_FALSE(PictureFromBitmapBytes(blocks[i]).IsValid()) << i;

    Offer({{"image/svg+xml", "<svg broken"}});
    EXPECT_FALSE(PasteDIBFromClipboard().IsValid());
    Offer({{"text/plain", "hello"}});
    EXPECT_EQ(CanPasteDIB(), 0);
    EXPECT_FALSE(PasteDIBFromClipboard().IsValid());
}

} // namespace
