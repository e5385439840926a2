// Maker-note detection, directory reading and condensed notes, over notes
// built here byte by byte, and a mutation loop proving hostile notes are
// never read outside their bytes.
#include "imaging/metadata/makernote/MakerNoteDecoder.h"
#include "imaging/metadata/tests/CameraFiles.h"
#include "imaging/metadata/tests/MakerNoteBuilder.h"
#include "platform/text/Format.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>

namespace metadata {
namespace {

using testing::BuildNote;
using testing::Field;

// Shows every entry as its tag and value bytes, so tests can compare rows.
class EchoFormatter : public MakerNoteFormatter {
public:
    void AppendRows(const ExifMetadataItem& e, const MakerNoteContext&, MakerNoteRows& rows) const override
    {
        std::u16string value = text::Format(u"%u:%u:", e.type, e.count);
        const auto size = e.IsInline() ? (e.type == TIFF_BYTE || e.type == TIFF_UNDEFINED ? 4 : e.ValueSize())
                                       : e.ValueSize();
        for (std::uint64_t i = 0; i < size; ++i)
            value += text::Format(u"%02x", e.Bytes()[i]);
        rows.Append(text::Format(u"%04X", e.tag), value);
    }
};

const std::vector<Field> kFields = {
    {0x0001, TIFF_SHORT, 1, {0x00, 0x05}},
    {0x0002, TIFF_ASCII, 8, {'A', 'B', 'C', 'D', 'E', 'F', 'G', 0}},
    {0x0003, TIFF_BYTE, 1, {0x11, 0x22, 0x33, 0x44}},
    {0x0004, TIFF_RATIONAL, 1, {0, 0, 0, 1, 0, 0, 0, 3}},
    {0x0005, TIFF_SHORT, 2, {0x00, 0x01, 0x00, 0x02}},
};

class MakerNote : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        for (int code = MAKER_CANON; code <= MAKER_EPSON; ++code)
            SetMakerNoteFormatter(code, std::make_shared<EchoFormatter>());
    }

    static bool Decode(const std::vector<BYTE>& note, std::u16string_view make, MakerNoteRows& rows, int& code,
                       std::vector<BYTE>* condensed = nullptr, int order = LITTLE_ENDIAN_ORDER,
                       std::int64_t base = 0, bool keep = true)
    {
        MakerNoteRequest r;
        r.note = note.data();
        r.length = note.size();
        r.make = make;
        r.byteOrder = order;
        r.offsetBase = base;
        r.keep = keep;
        return DecodeMakerNote(r, rows, &code, condensed);
    }
};

TEST_F(MakerNote, SonyHeaderIsLittleEndianAtTwelve)
{
    const auto note = BuildNote(std::string("SONY DSC \0\0\0", 12), kFields, LITTLE_ENDIAN_ORDER);
    MakerNoteRows rows;
    int code = 0;
    ASSERT_TRUE(Decode(note, u"SONY", rows, code, nullptr, BIG_ENDIAN_ORDER));
    EXPECT_EQ(code, MAKER_SONY);
    EXPECT_EQ(rows.labels.size(), kFields.size());
    EXPECT_EQ(rows.values[0], u"3:1:0005") << "the note's bytes 00 05 read little-endian";
}

TEST_F(MakerNote, ImplausibleCountFlipsTheByteOrderForReadingAndCondensing)
{
    const auto note = BuildNote("", kFields, BIG_ENDIAN_ORDER);
    MakerNoteRows rows;
    int code = 0;
    std::vector<BYTE> condensed;
    ASSERT_TRUE(Decode(note, u"Canon", rows, code, &condensed)); // Canon starts little-endian
    EXPECT_EQ(rows.values[0], u"3:1:0500");
    ASSERT_FALSE(condensed.empty());
    EXPECT_EQ(condensed[0], 0) << "count written big-endian";
    EXPECT_EQ(condensed[1], kFields.size());
}

TEST_F(MakerNote, CondensedNoteRestoresBytesAndDecodesToTheSameRows)
{
    for (int order : {LITTLE_ENDIAN_ORDER, BIG_ENDIAN_ORDER}) {
        auto fields = kFields;
        fields.push_back({0x0280, TIFF_SHORT, 1, {0, 1}});
        const auto note = BuildNote("", fields, order);
        MakerNoteRows rows;
        int code = 0;
        std::vector<BYTE> condensed;
        ASSERT_TRUE(Decode(note, u"Canon", rows, code, &condensed, order));
        EXPECT_EQ(rows.labels.size(), kFields.size()) << "tag 0x0280 gives no row";
        // The byte entry (third) comes back as the note stored it.
        const std::size_t byteEntry = 2 + 12 * 2 + 8;
        EXPECT_EQ(std::vector<BYTE>(condensed.begin() + byteEntry, condensed.begin() + byteEntry + 4),
                  (std::vector<BYTE>{0x11, 0x22, 0x33, 0x44}));
        MakerNoteRows again;
        ASSERT_TRUE(Decode(condensed, u"Canon", again, code, nullptr, order, 0, false));
        EXPECT_EQ(again.labels, rows.labels);
        EXPECT_EQ(again.values, rows.values);
    }
}

TEST_F(MakerNote, NikonVersionTwoCountsOffsetsFromTheEmbeddedHeader)
{
    std::string header("Nikon\0\2\0\0\0MM\0\x2a\0\0\0\x08", 18);
    const auto note = BuildNote(header, kFields, BIG_ENDIAN_ORDER, 10);
    MakerNoteRows rows;
    int code = 0;
    std::vector<BYTE> condensed;
    ASSERT_TRUE(Decode(note, u"NIKON CORPORATION", rows, code, &condensed, LITTLE_ENDIAN_ORDER, 12345));
    EXPECT_EQ(code, MAKER_NIKON);
    EXPECT_EQ(rows.values[1], u"2:8:4142434445464700") << "ASCII read through the -10 base";
    ASSERT_GE(condensed.size(), 18u);
    EXPECT_EQ(std::memcmp(condensed.data(), header.data(), 18), 0);
    MakerNoteRows again;
    ASSERT_TRUE(Decode(condensed, u"NIKON", again, code, nullptr, LITTLE_ENDIAN_ORDER, 0, false));
    EXPECT_EQ(again.values, rows.values);
}

TEST_F(MakerNote, HeadersThatEndDecoding)
{
    struct Case { std::string header; const char16_t* make; };
    for (const Case& c : {Case{"STMN", u"SAMSUNG"}, Case{"Leica", u"Panasonic"}, Case{"OLYMP", u"OLYMPUS"},
                          Case{std::string("AOC\0", 4), u"PENTAX"}, Case{std::string("PENTAX \0I", 9), u"PENTAX"},
                          Case{"", u"Unknown maker"}}) {
        const std::vector<BYTE> note(c.header.begin(), c.header.end());
        MakerNoteRows rows;
        int code = -1;
        EXPECT_FALSE(Decode(note, c.make, rows, code)) << c.header;
        EXPECT_EQ(code, -1);
        EXPECT_TRUE(rows.labels.empty());
    }
}

TEST_F(MakerNote, FujifilmDirectoryOffsetAboveLimitReadsAtZero)
{
    // Bytes 8..11 double as the directory offset; a value above 65536 lands in the first
    // entry's high count bytes (zero) and its value, so the note stays valid
    // only when it is read at 0.
    const auto withOffset = BuildNote("", kFields, LITTLE_ENDIAN_ORDER);
    DWORD offset = 0;
    std::memcpy(&offset, &withOffset[8], 4);
    ASSERT_EQ(offset, 0x05000000u) << "the fixture's first short value sits in bytes 10..11";
    MakerNoteRows rows;
    int code = 0;
    EXPECT_TRUE(Decode(withOffset, u"FUJIFILM", rows, code));
    EXPECT_EQ(code, MAKER_FUJIFILM);
}

TEST_F(MakerNote, KeepOffBuildsNoBlock)
{
    const auto note = BuildNote("", kFields, LITTLE_ENDIAN_ORDER);
    MakerNoteRows rows;
    int code = 0;
    std::vector<BYTE> condensed{1, 2, 3};
    ASSERT_TRUE(Decode(note, u"Canon", rows, code, &condensed, LITTLE_ENDIAN_ORDER, 0, false));
    EXPECT_TRUE(condensed.empty());
}

TEST_F(MakerNote, MalformedDirectoriesAreRefusedOrSkipped)
{
    auto good = BuildNote("", kFields, LITTLE_ENDIAN_ORDER);
    MakerNoteRows rows;
    int code = 0;
    // Directory longer than the note.
    std::vector<BYTE> cut(good.begin(), good.begin() + 20);
    EXPECT_FALSE(Decode(cut, u"Canon", rows, code));
    // Value offset below the base: lenient readers skip the entry, strict ones fail.
    rows = {};
    EXPECT_TRUE(Decode(good, u"Canon", rows, code, nullptr, LITTLE_ENDIAN_ORDER, 1000));
    EXPECT_EQ(rows.labels.size(), kFields.size() - 2);
    rows = {};
    EXPECT_FALSE(Decode(good, u"CASIO", rows, code, nullptr, LITTLE_ENDIAN_ORDER, 1000));
    // A count whose size wraps 32 bits.
    auto huge = BuildNote("", {{0x0010, TIFF_DOUBLE, 0x20000001, {1, 2, 3, 4, 5, 6, 7, 8, 9}}}, LITTLE_ENDIAN_ORDER);
    rows = {};
    EXPECT_FALSE(Decode(huge, u"Canon", rows, code));
}

TEST_F(MakerNote, PentaxNotesAreCondensedOnlyForCallersThatAskTheMaker)
{
    const auto note = BuildNote(std::string("AOC\0II", 6), kFields, LITTLE_ENDIAN_ORDER);
    MakerNoteRequest r;
    r.note = note.data();
    r.length = note.size();
    r.make = u"PENTAX";
    r.keep = true;
    MakerNoteRows rows;
    std::vector<BYTE> condensed;
    ASSERT_TRUE(DecodeMakerNote(r, rows, nullptr, &condensed));
    EXPECT_TRUE(condensed.empty());
    int code = 0;
    ASSERT_TRUE(DecodeMakerNote(r, rows, &code, &condensed));
    EXPECT_EQ(code, MAKER_PENTAX);
    EXPECT_FALSE(condensed.empty());
}

TEST_F(MakerNote, RandomMutationsNeverReadOutsideTheNote)
{
    std::vector<testing::NoteSeed> fixtures = {
        {BuildNote("", kFields, LITTLE_ENDIAN_ORDER), u"Canon"},
        {BuildNote("", kFields, BIG_ENDIAN_ORDER), u"CASIO"},
        {BuildNote(std::string("SONY DSC \0\0\0", 12), kFields, LITTLE_ENDIAN_ORDER), u"SONY"},
        {BuildNote(std::string("Nikon\0\2\0\0\0MM\0\x2a\0\0\0\x08", 18), kFields, BIG_ENDIAN_ORDER, 10), u"NIKON"},
        {BuildNote(std::string("Nikon\0\1\0", 8), kFields, LITTLE_ENDIAN_ORDER), u"NIKON"},
        {BuildNote(std::string("OLYMP\0\1\0", 8), kFields, LITTLE_ENDIAN_ORDER), u"OLYMPUS"},
        {BuildNote(std::string("Panasonic\0\0\0", 12), kFields, LITTLE_ENDIAN_ORDER), u"Panasonic"},
        {BuildNote(std::string("AOC\0II", 6), kFields, LITTLE_ENDIAN_ORDER), u"PENTAX"},
        {BuildNote(std::string("EPSON\0\1\0", 8), kFields, LITTLE_ENDIAN_ORDER), u"SEIKO EPSON"},
        {BuildNote(std::string("FUJIFILM\x0c\0\0\0", 12), kFields, LITTLE_ENDIAN_ORDER), u"FUJIFILM"},
        {BuildNote("", kFields, BIG_ENDIAN_ORDER), u"Minolta Co., Ltd."},
        {BuildNote("", kFields, LITTLE_ENDIAN_ORDER), u"SAMSUNG"},
    };
    // Notes of real cameras, with their offsets counted as their files count them.
    for (testing::NoteSeed& seed : testing::RealMakerNoteSeeds())
        fixtures.push_back(std::move(seed));
    ASSERT_GT(fixtures.size(), 12u) << "the real notes of tests/data are missing";
    std::mt19937 random(20240501);
    int decoded = 0;
    for (int iteration = 0; iteration < 3000; ++iteration) {
        const auto& [original, make, model, base] = fixtures[iteration % fixtures.size()];
        // Each mutation gets a heap block of exactly its size so that the
        // address sanitizer catches a read one byte past the end.
        std::vector<BYTE> mutated = original;
        const int flips = 1 + int(random() % 8);
        for (int f = 0; f < flips; ++f)
            mutated[random() % mutated.size()] ^= BYTE(1u << (random() % 8));
        if (random() % 4 == 0)
            mutated.resize(random() % (mutated.size() + 1));
        mutated.shrink_to_fit();
        MakerNoteRows rows;
        int code = 0;
        std::vector<BYTE> condensed;
        if (Decode(mutated, make, rows, code, &condensed, int(random() % 2), base + std::int64_t(random() % 3) - 1))
            ++decoded;
        if (!condensed.empty()) {
            MakerNoteRows again;
            Decode(condensed, make, again, code, nullptr, LITTLE_ENDIAN_ORDER, 0, false);
        }
    }
    EXPECT_GT(decoded, 0) << "the mutations must leave some notes readable, or the loop tests nothing";
}

} // namespace
} // namespace metadata
