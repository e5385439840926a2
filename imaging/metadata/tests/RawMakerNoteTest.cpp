// Maker notes from raw files' private data blocks: splitting hostile blocks
// safely, the embedded-JPEG route through a picture opener, and the block the
// catalogue stores.
#include "imaging/metadata/makernote/MakerNoteFormatters.h"
#include "imaging/metadata/makernote/RawMakerNote.h"
#include "imaging/metadata/model/MetadataKinds.h"
#include "imaging/metadata/model/MetadataList.h"
#include "imaging/metadata/model/PayloadItems.h"
#include "imaging/metadata/tests/MakerNoteBuilder.h"
#include "imaging/metadata/tests/TestTexts.h"

#include <gtest/gtest.h>

#include <cstring>

namespace metadata {
namespace {

using testing::BuildNote;
using testing::kTexts;

void PutBe32(std::vector<BYTE>& v, DWORD x)
{
    for (int i = 0; i < 4; ++i)
        v.push_back(BYTE(x >> (24 - 8 * i)));
}

// "Adobe" NUL "MakN", the count, byte order, original offset and note.
std::vector<BYTE> MakN(const std::vector<BYTE>& note, DWORD offset, DWORD countAdjust = 0)
{
    std::vector<BYTE> block{'A', 'd', 'o', 'b', 'e', 0, 'M', 'a', 'k', 'N'};
    PutBe32(block, DWORD(note.size() + 6 + countAdjust));
    block.push_back('I');
    block.push_back('I');
    PutBe32(block, offset);
    block.insert(block.end(), note.begin(), note.end());
    return block;
}

// A Casio note whose one entry shows text 35335.
const std::vector<BYTE> kCasioNote = BuildNote("", {{10, TIFF_LONG, 1, {1, 0, 1, 0}}}, LITTLE_ENDIAN_ORDER);
// A Casio note from inside a JPEG: its value offsets count from the JPEG's
// start, 4321 bytes before the note.
const std::vector<BYTE> kJpegCasioNote =
    BuildNote("", {{10, TIFF_LONG, 1, {1, 0, 1, 0}}, {6, TIFF_RATIONAL, 1, {1, 0, 0, 0, 3, 0, 0, 0}}},
              LITTLE_ENDIAN_ORDER, -4321);

TEST(RawPrivateData, MakNCountsMustFitTheBlock)
{
    const auto block = MakN(kCasioNote, 1234);
    const auto note = ParseMakNBlock(block.data(), block.size());
    ASSERT_TRUE(note);
    EXPECT_EQ(note->note, kCasioNote);
    EXPECT_EQ(note->offsetBase, 1234);
    EXPECT_EQ(note->byteOrder, LITTLE_ENDIAN_ORDER);
    // A count reaching past the block, by one byte or by the header's 8.
    for (DWORD over : {DWORD(1), DWORD(8), DWORD(0x7FFFFFFF)}) {
        const auto bad = MakN(kCasioNote, 0, over);
        EXPECT_FALSE(ParseMakNBlock(bad.data(), bad.size())) << over;
    }
    const auto shortBlock = std::vector<BYTE>(block.begin(), block.begin() + 12);
    EXPECT_FALSE(ParseMakNBlock(shortBlock.data(), shortBlock.size()));
}

// "Adobe" NUL "Pano", the length of what follows it, byte order and offset,
// the entry count and the entries; entry 46 holds a JPEG.
std::vector<BYTE> Pano(const std::vector<std::pair<WORD, std::vector<BYTE>>>& entries, DWORD lengthAdjust = 0)
{
    std::vector<BYTE> rest(6, 0);
    rest.push_back(BYTE(entries.size() >> 8));
    rest.push_back(BYTE(entries.size()));
    for (const auto& [tag, value] : entries) {
        rest.push_back(BYTE(tag >> 8));
        rest.push_back(BYTE(tag));
        rest.push_back(0);
        rest.push_back(TIFF_UNDEFINED);
        PutBe32(rest, DWORD(value.size()));
        rest.insert(rest.end(), value.begin(), value.end());
    }
    std::vector<BYTE> block{'A', 'd', 'o', 'b', 'e', 0, 'P', 'a', 'n', 'o'};
    PutBe32(block, DWORD(rest.size() + lengthAdjust));
    block.insert(block.end(), rest.begin(), rest.end());
    return block;
}

TEST(RawPrivateData, EmbeddedJpegWalkIsBounded)
{
    const std::vector<BYTE> jpeg{0xFF, 0xD8, 0xFF, 0xD9};
    const auto block = Pano({{1, {9, 9, 9}}, {46, jpeg}});
    const auto found = FindEmbeddedJpegBlock(block.data(), block.size());
    ASSERT_TRUE(found);
    EXPECT_EQ(std::vector<BYTE>(found->first, found->first + found->second), jpeg);
    const auto wrongLength = Pano({{46, jpeg}}, 1);
    EXPECT_FALSE(FindEmbeddedJpegBlock(wrongLength.data(), wrongLength.size()));
    for (std::size_t cut = 1; cut < block.size(); ++cut) {
        // Every truncation with a matching length field still ends inside the block.
        std::vector<BYTE> truncated(block.begin(), block.end() - std::ptrdiff_t(cut));
        if (truncated.size() >= 14) {
            const DWORD l = DWORD(truncated.size() - 14);
            truncated[10] = BYTE(l >> 24), truncated[11] = BYTE(l >> 16), truncated[12] = BYTE(l >> 8), truncated[13] = BYTE(l);
        }
        truncated.shrink_to_fit();
        EXPECT_FALSE(FindEmbeddedJpegBlock(truncated.data(), truncated.size())) << cut;
    }
}

// Hands back a list with the JPEG's maker note and, when asked, its offset.
class FakeOpener : public EmbeddedPictureOpener {
public:
    explicit FakeOpener(bool withOffset) : m_withOffset(withOffset) {}
    MD_MetadataList* OpenMetadata(const BYTE*, std::size_t, std::u16string_view name) const override
    {
        EXPECT_EQ(name, u"embed.jpg");
        auto* list = new CMetadataList;
        auto* note = new ExifMetadataItem(37500, TIFF_UNDEFINED);
        note->SetRaw(TIFF_UNDEFINED, kJpegCasioNote.data(), DWORD(kJpegCasioNote.size()));
        auto* exif = new CExifMetadataItem(note);
        list->AddItem(exif);
        exif->Release();
        if (m_withOffset) {
            auto* offset = new CDWORDMetadataItem(MD_TYPE_MAKERNOTE_OFFSET, 4321);
            list->AddItem(offset);
            offset->Release();
        }
        return list;
    }

private:
    bool m_withOffset;
};

ExifMetadata PictureWith(const std::vector<BYTE>& privateData, const char* make, const char* model)
{
    ExifMetadata exif;
    auto* data = new ExifMetadataItem(50740, TIFF_BYTE);
    data->SetRaw(TIFF_BYTE, privateData.data(), DWORD(privateData.size()));
    exif.InsertSorted(data);
    auto* m = new ExifMetadataItem(271, TIFF_ASCII);
    m->SetRaw(TIFF_ASCII, make, DWORD(std::strlen(make) + 1));
    exif.InsertSorted(m);
    if (model != nullptr) {
        auto* mo = new ExifMetadataItem(272, TIFF_ASCII);
        mo->SetRaw(TIFF_ASCII, model, DWORD(std::strlen(model) + 1));
        exif.InsertSorted(mo);
    }
    return exif;
}

class RawMakerNote : public ::testing::Test {
protected:
    static void SetUpTestSuite() { InstallMakerNoteFormatters(); }
};

TEST_F(RawMakerNote, EmbeddedJpegNoteDecodesWithItsOffset)
{
    const ExifMetadata exif = PictureWith(Pano({{46, {0xFF, 0xD8}}}), "CASIO", nullptr);
    const FakeOpener opener(true);
    MakerNoteRows rows;
    std::vector<BYTE> block;
    ASSERT_TRUE(ExtractDngMakerNote(exif, rows, &kTexts, nullptr, &block, &opener));
    ASSERT_EQ(rows.values.size(), 2u) << "the out-of-line value is found through the JPEG's offset";
    EXPECT_EQ(rows.values[0], u"#35335");
    MakerNoteRows withoutOffset;
    const FakeOpener noOffset(false);
    ExtractDngMakerNote(exif, withoutOffset, &kTexts, nullptr, nullptr, &noOffset);
    EXPECT_LT(withoutOffset.values.size(), 2u);
    ASSERT_GE(block.size(), 8u);
    int32_t header[2];
    std::memcpy(header, block.data(), 8);
    EXPECT_EQ(header[0], BIG_ENDIAN_ORDER);
    EXPECT_EQ(header[1], 0) << "a condensed note is stored with base 0";
    EXPECT_FALSE(ExtractDngMakerNote(exif, rows, &kTexts, nullptr, &block, nullptr)) << "no opener, no note";
}

TEST_F(RawMakerNote, PentaxAndSamsungBlocks)
{
    const auto dir = BuildNote("", {{0x08, TIFF_SHORT, 2, {1, 0, 0, 0}}}, LITTLE_ENDIAN_ORDER);
    std::vector<BYTE> pentax{'P', 'E', 'N', 'T', 'A', 'X', ' ', 0, 'I', 'I'};
    pentax.insert(pentax.end(), dir.begin(), dir.end());
    const auto split = SplitPentaxPrivateData(pentax.data(), pentax.size());
    ASSERT_TRUE(split);
    EXPECT_EQ(std::vector<BYTE>(split->note.begin(), split->note.begin() + 6), (std::vector<BYTE>{'A', 'O', 'C', 0, 'I', 'I'}));

    MakerNoteRows rows;
    int code = 0;
    EXPECT_TRUE(ExtractDngMakerNote(PictureWith(pentax, "PENTAX", "PENTAX K-5"), rows, &kTexts, &code, nullptr, nullptr));
    EXPECT_EQ(code, MAKER_PENTAX);

    std::vector<BYTE> samsung = pentax;
    std::memcpy(samsung.data(), "SAMSUNG\0", 8);
    rows = {};
    EXPECT_FALSE(ExtractDngMakerNote(PictureWith(samsung, "SAMSUNG", "SAMSUNG NX10"), rows, &kTexts, nullptr, nullptr, nullptr));
    EXPECT_TRUE(ExtractDngMakerNote(PictureWith(samsung, "SAMSUNG", "samsung gx-10"), rows, &kTexts, nullptr, nullptr, nullptr));
}

} // namespace
} // namespace metadata
