// The makers' formatters, entry by entry and through whole notes, and a
// mutation loop proving that hostile notes never make them read outside.
#include "imaging/metadata/makernote/CanonMakerNote.h"
#include "imaging/metadata/makernote/EpsonMakerNote.h"
#include "imaging/metadata/makernote/ExifMakerNote.h"
#include "imaging/metadata/makernote/MakerNoteFormatters.h"
#include "imaging/metadata/makernote/MinoltaMakerNote.h"
#include "imaging/metadata/makernote/NikonMakerNote.h"
#include "imaging/metadata/makernote/PanasonicMakerNote.h"
#include "imaging/metadata/makernote/PentaxMakerNote.h"
#include "imaging/metadata/makernote/SamsungMakerNote.h"
#include "imaging/metadata/makernote/SonyCameraSettings.h"
#include "imaging/metadata/makernote/SonyMakerNote.h"
#include "imaging/metadata/makernote/OlympusCasioFujifilmNotes.h"
#include "imaging/metadata/tests/CameraFiles.h"
#include "imaging/metadata/tests/MakerNoteBuilder.h"
#include "imaging/metadata/tests/TestTexts.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <set>

namespace metadata {
namespace {

using testing::BuildNote;
using testing::Field;
using testing::kTexts;

MakerNoteContext Context(int order = LITTLE_ENDIAN_ORDER)
{
    return MakerNoteContext{nullptr, u"", &kTexts, order, 2};
}

ExifMetadataItem Entry(WORD tag, WORD type, std::initializer_list<DWORD> values)
{
    ExifMetadataItem e(tag, type);
    std::vector<BYTE> bytes;
    const DWORD size = TiffTypeSize(type);
    for (DWORD v : values)
        for (DWORD i = 0; i < size; ++i)
            bytes.push_back(BYTE(v >> (8 * i)));
    e.SetRaw(type, bytes.data(), DWORD(values.size()));
    return e;
}

// Out-of-line 16-bit values as a big-endian note holds them.
ExifMetadataItem BigEndianWords(WORD tag, std::initializer_list<WORD> values)
{
    std::vector<BYTE> bytes;
    for (WORD v : values) {
        bytes.push_back(BYTE(v >> 8));
        bytes.push_back(BYTE(v));
    }
    ExifMetadataItem e(tag, TIFF_SHORT);
    e.SetRaw(TIFF_SHORT, bytes.data(), DWORD(values.size()));
    return e;
}

MakerNoteRows Rows(const MakerNoteFormatter& f, const ExifMetadataItem& e, int order = LITTLE_ENDIAN_ORDER)
{
    MakerNoteRows rows;
    f.AppendRows(e, Context(order), rows);
    return rows;
}

using Texts = std::vector<std::u16string>;

TEST(TableFormatters, LabelsAndListedValues)
{
    const auto casio = CasioMakerNoteFormatter();
    const auto fuji = FujifilmMakerNoteFormatter();
    const auto olympus = OlympusMakerNoteFormatter();
    struct Case {
        const MakerNoteFormatter* f;
        ExifMetadataItem entry;
        Texts labels;
        Texts values;
    } cases[] = {
        {casio.get(), Entry(10, TIFF_LONG, {65537}), {u"#35372"}, {u"#35335"}},
        {casio.get(), Entry(10, TIFF_LONG, {2}), {}, {}},
        {casio.get(), Entry(20, TIFF_SHORT, {80}), {u"#35358"}, {u"#35434"}},
        {casio.get(), Entry(99, TIFF_SHORT, {1}), {}, {}},
        {fuji.get(), Entry(0x1031, TIFF_SHORT, {768}), {u"#35447"}, {u"#35422"}},
        {fuji.get(), Entry(0x1002, TIFF_SHORT, {4080}), {u"#35490"}, {u"#38154"}},
        {fuji.get(), Entry(0x1002, TIFF_SHORT, {5}), {}, {}},
        {olympus.get(), Entry(0x0200, TIFF_LONG, {3}), {u"#35471"}, {u"#35444"}},
        {olympus.get(), Entry(0x0202, TIFF_SHORT, {}), {}, {}},
    };
    for (const Case& c : cases) {
        const MakerNoteRows rows = Rows(*c.f, c.entry);
        EXPECT_EQ(rows.labels, c.labels) << c.entry.tag;
        EXPECT_EQ(rows.values, c.values) << c.entry.tag;
    }
}

TEST(TableFormatters, GenericTextsAndTheirLimits)
{
    ExifMetadataItem firmware(0x0207, TIFF_ASCII);
    firmware.SetRaw(TIFF_ASCII, "OV1234567", 10);
    const MakerNoteRows cut = Rows(*OlympusMakerNoteFormatter(), firmware);
    ASSERT_EQ(cut.values.size(), 1u);
    EXPECT_EQ(cut.values[0], u"OV12345") << "seven characters at most";

    const MakerNoteRows generic = Rows(*CasioMakerNoteFormatter(), Entry(6, TIFF_SHORT, {42}));
    EXPECT_EQ(generic.values, Texts{u"42"}) << "a labelled tag without a table shows its value";
}

TEST(EpsonFormatter, ImageSettingsRows)
{
    const EpsonMakerNoteFormatter epson;
    struct Case {
        std::initializer_list<DWORD> values;
        Texts labels;
        Texts texts;
    } cases[] = {
        {{1, 129, 200, 132, 133, 130},
         {u"#35593", u"#35594", u"#35595", u"#35596", u"#35597", u"#35598"},
         {u"#35613", u"#35615", u"#35604", u"#35622", u"#35625", u"N.R. Level 2"}},
        {{0, 131, 131, 131, 131, 128},
         {u"#35594", u"#35595", u"#35596", u"#35597", u"#35598"},
         {u"#35613", u"#35613", u"#35613", u"#35613", u"#35604"}},
    };
    for (const Case& c : cases) {
        // Six 16-bit values are held out of line in the note's order.
        std::vector<WORD> words;
        for (DWORD v : c.values)
            words.push_back(WORD(v));
        ExifMetadataItem e(0x0480, TIFF_SHORT);
        e.SetRaw(TIFF_SHORT, words.data(), DWORD(words.size()));
        const MakerNoteRows rows = Rows(epson, e);
        EXPECT_EQ(rows.labels, c.labels);
        EXPECT_EQ(rows.values, c.texts);
    }
}

TEST(EpsonFormatter, ByteOrderCountsAndBoundedText)
{
    const EpsonMakerNoteFormatter epson;
    const MakerNoteRows noise = Rows(epson, BigEndianWords(0x0D00, {1, 300, 2, 3, 4}), BIG_ENDIAN_ORDER);
    EXPECT_EQ(noise.values, (Texts{u"#35628", u"300", u"2", u"3", u"4"}));
    EXPECT_TRUE(Rows(epson, Entry(0x0201, TIFF_SHORT, {0, 0, 0})).labels.empty()) << "count 3 gives no row";
    EXPECT_EQ(Rows(epson, Entry(0x0201, TIFF_SHORT, {16})).values, Texts{u"#35605"});

    ExifMetadataItem name(0x0209, TIFF_UNDEFINED);
    name.SetRaw(TIFF_UNDEFINED, "EPSONXYZ", 8); // no terminator inside the count
    EXPECT_EQ(Rows(epson, name).values, Texts{u"EPSONXYZ"});
}

// A camera-settings array of 46 fields as a note of either byte order holds it.
ExifMetadataItem CanonSettings(bool bigEndian, WORD sizeField, std::initializer_list<std::pair<int, WORD>> fields)
{
    std::vector<WORD> words(46, 0);
    words[0] = sizeField;
    for (const auto& [index, value] : fields)
        words[std::size_t(index)] = value;
    std::vector<BYTE> bytes;
    for (WORD w : words) {
        bytes.push_back(BYTE(bigEndian ? w >> 8 : w));
        bytes.push_back(BYTE(bigEndian ? w : w >> 8));
    }
    ExifMetadataItem e(1, TIFF_SHORT);
    e.SetRaw(TIFF_SHORT, bytes.data(), 46);
    return e;
}

TEST(CanonFormatter, FieldArraysTellTheirByteOrderBySize)
{
    EXPECT_EQ(CanonFieldArray(CanonSettings(false, 0x5C, {{1, 2}}))->at(1), 2);
    EXPECT_EQ(CanonFieldArray(CanonSettings(true, 0x5C, {{1, 2}}))->at(1), 2);
    EXPECT_EQ(CanonFieldArray(CanonSettings(false, 0x5C, {}))->size(), 46u);
    EXPECT_FALSE(CanonFieldArray(CanonSettings(false, 200, {})));
}

TEST(CanonFormatter, SettingsFieldTexts)
{
    const CanonMakerNoteFormatter canon;
    struct Case {
        int index;
        WORD value;
        Texts labels;
        Texts values;
    } cases[] = {
        {2, 100, {u"#35458"}, {u"1e+01 s"}},
        {2, 0, {}, {}},
        {13, 0xFFFF, {u"#35366"}, {u"-1"}},
        {15, 16385, {u"#35461"}, {u"-16383"}},
        {16, 0, {}, {}}, // automatic ISO without the picture's ISO entry
        {16, 17, {u"#35408"}, {u"#35315"}},
        {4, 99, {u"#35388"}, {u"#35485"}},
        {5, 7, {}, {}},
        {3, 1, {}, {}},
    };
    for (const Case& c : cases) {
        // The other fields are 0 and give the same rows in both arrays; keep the rows that differ.
        const MakerNoteRows all = Rows(canon, CanonSettings(true, 0x5C, {{c.index, c.value}}));
        const MakerNoteRows zeros = Rows(canon, CanonSettings(true, 0x5C, {}));
        std::set<std::pair<std::u16string, std::u16string>> baseline;
        for (std::size_t i = 0; i < zeros.labels.size(); ++i)
            baseline.emplace(zeros.labels[i], zeros.values[i]);
        MakerNoteRows wanted;
        for (std::size_t i = 0; i < all.labels.size(); ++i)
            if (baseline.count({all.labels[i], all.values[i]}) == 0)
                wanted.Append(all.labels[i], all.values[i]);
        EXPECT_EQ(wanted.labels, c.labels) << c.index;
        EXPECT_EQ(wanted.values, c.values) << c.index;
    }
}

TEST(CanonFormatter, SingleValueTags)
{
    const CanonMakerNoteFormatter canon;
    EXPECT_EQ(Rows(canon, Entry(8, TIFF_LONG, {1234567})).values, Texts{u"1234-0567"});
    EXPECT_EQ(Rows(canon, Entry(12, TIFF_LONG, {0xFFFFFFFF})).values, Texts{u"-1"});
    EXPECT_EQ(Rows(canon, Entry(0xB4, TIFF_SHORT, {2})).values, Texts{u"#37812"});
    EXPECT_TRUE(Rows(canon, Entry(0xB4, TIFF_SHORT, {3})).labels.empty());
    EXPECT_TRUE(Rows(canon, Entry(181, TIFF_SHORT, {1})).labels.empty());
}

MakerNoteRows NikonRows(const ExifMetadataItem& e, int version = 2, int order = LITTLE_ENDIAN_ORDER)
{
    MakerNoteContext context = Context(order);
    context.version = version;
    MakerNoteRows rows;
    NikonMakerNoteFormatter().AppendRows(e, context, rows);
    return rows;
}

ExifMetadataItem Bytes(WORD tag, WORD type, std::initializer_list<BYTE> bytes)
{
    ExifMetadataItem e(tag, type);
    const std::vector<BYTE> v(bytes);
    e.SetRaw(type, v.data(), DWORD(v.size()));
    return e;
}

// Four rationals as a note of the given order holds them out of line.
ExifMetadataItem Lens(std::initializer_list<DWORD> values, int order)
{
    std::vector<BYTE> bytes;
    for (DWORD v : values)
        for (int i = 0; i < 4; ++i)
            bytes.push_back(BYTE(order == BIG_ENDIAN_ORDER ? v >> (24 - 8 * i) : v >> (8 * i)));
    ExifMetadataItem e(0x84, TIFF_RATIONAL);
    e.SetRaw(TIFF_RATIONAL, bytes.data(), DWORD(values.size() / 2));
    return e;
}

TEST(NikonFormatter, VersionTwoValues)
{
    ExifMetadataItem automatic(0x05, TIFF_ASCII);
    automatic.SetRaw(TIFF_ASCII, "AUTO", 5);
    struct Case {
        ExifMetadataItem entry;
        int order;
        Texts values;
    } cases[] = {
        {Entry(0x02, TIFF_SHORT, {0, 200}), LITTLE_ENDIAN_ORDER, {u"ISO 200"}},
        {Entry(0x02, TIFF_SHORT, {0, 0}), LITTLE_ENDIAN_ORDER, {}},
        {std::move(automatic), LITTLE_ENDIAN_ORDER, {u"Auto"}},
        {Bytes(0x12, TIFF_UNDEFINED, {0xFA, 1, 6, 0}), LITTLE_ENDIAN_ORDER, {u"-1.00 eV"}},
        // A big-endian note's four bytes were loaded as one number, so they are held reversed.
        {Bytes(0x12, TIFF_UNDEFINED, {0, 6, 1, 0xFA}), BIG_ENDIAN_ORDER, {u"-1.00 eV"}},
        {Bytes(0x18, TIFF_UNDEFINED, {0xFA, 1, 0, 0}), LITTLE_ENDIAN_ORDER, {u"0.00 eV"}},
        {Lens({18, 1, 55, 1, 35, 10, 56, 10}, BIG_ENDIAN_ORDER), BIG_ENDIAN_ORDER, {u"18-55 mm f/3.5-5.6"}},
        {Lens({50, 1, 50, 1, 18, 10, 18, 10}, LITTLE_ENDIAN_ORDER), LITTLE_ENDIAN_ORDER, {u"50 mm f/1.8"}},
        {Lens({18, 1, 55, 1}, LITTLE_ENDIAN_ORDER), LITTLE_ENDIAN_ORDER, {}},
        {Bytes(0x8D, TIFF_UNDEFINED, {'A', 'F', '-', 'C', ' ', ' '}), LITTLE_ENDIAN_ORDER, {}},
        {Bytes(0x8D, TIFF_UNDEFINED, {'A', 'F', '-', 'C', '3', ' '}), LITTLE_ENDIAN_ORDER, {u"#37814"}},
        {Entry(0x1E, TIFF_SHORT, {2}), LITTLE_ENDIAN_ORDER, {u"#37812"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(NikonRows(c.entry, 2, c.order).values, c.values) << c.entry.tag;
}

TEST(NikonFormatter, VersionOneShowsTextsOnlyUnderItsLabels)
{
    ExifMetadataItem labelled(8, TIFF_ASCII);
    labelled.SetRaw(TIFF_ASCII, "Converter", 10);
    EXPECT_EQ(NikonRows(labelled, 1).values, Texts{u"Converter"});
    ExifMetadataItem unlabelled(0x10, TIFF_ASCII);
    unlabelled.SetRaw(TIFF_ASCII, "text", 5);
    EXPECT_TRUE(NikonRows(unlabelled, 1).labels.empty());
    EXPECT_EQ(NikonRows(Entry(3, TIFF_SHORT, {6}), 1).values, Texts{u"#35479"});
    EXPECT_TRUE(NikonRows(Entry(3, TIFF_SHORT, {9}), 1).labels.empty());
}

MakerNoteRows ModelRows(const MakerNoteFormatter& f, const ExifMetadataItem& e, std::u16string_view model,
                        int order = LITTLE_ENDIAN_ORDER)
{
    MakerNoteContext context = Context(order);
    context.model = model;
    MakerNoteRows rows;
    f.AppendRows(e, context, rows);
    return rows;
}

// Out-of-line 32-bit values as a note of the given order holds them.
ExifMetadataItem Dwords(WORD tag, WORD type, std::initializer_list<DWORD> values, int order, DWORD count)
{
    std::vector<BYTE> bytes;
    for (DWORD v : values)
        for (int i = 0; i < 4; ++i)
            bytes.push_back(BYTE(order == BIG_ENDIAN_ORDER ? v >> (24 - 8 * i) : v >> (8 * i)));
    ExifMetadataItem e(tag, type);
    e.SetRaw(type, bytes.data(), count);
    return e;
}

TEST(PanasonicFormatter, ValuesAndModelTables)
{
    const PanasonicMakerNoteFormatter panasonic;
    struct Case {
        ExifMetadataItem entry;
        const char16_t* model;
        Texts values;
    } cases[] = {
        {Bytes(0x02, TIFF_UNDEFINED, {'0', '2', '6', '0'}), u"", {u"0260"}},
        {Entry(0x2C, TIFF_SHORT, {1}), u"DMC-GF1", {u"-1"}},
        {Entry(0x2C, TIFF_SHORT, {1}), u"DMC-ZS7", {u"-2"}},
        {Entry(0x2C, TIFF_SHORT, {1}), u"DMC-FX1", {u"#35419"}},
        {Entry(0x0F, TIFF_SHORT, {4096}), u"DMC-FZ10", {u"#38103"}},
        {Entry(0x0F, TIFF_SHORT, {4096}), u"", {u"#38008"}},
        {Dwords(0x4D, TIFF_RATIONAL, {1, 2, 1, 4}, LITTLE_ENDIAN_ORDER, 2), u"", {u"0.50,0.25"}},
        {Dwords(0x4D, TIFF_RATIONAL, {3, 2, 1, 4}, LITTLE_ENDIAN_ORDER, 2), u"", {}},
        {Entry(0x2E, TIFF_SHORT, {2}), u"", {u"10 s"}},
        {Entry(0x40, TIFF_LONG, {0}), u"", {u"#35434"}},
        {Entry(0x24, TIFF_SHORT, {0xFFFD}), u"", {u"-3"}},
        {Bytes(0x59, TIFF_UNDEFINED, {3, 0, 2, 0}), u"", {u"#38063"}},
        {Entry(0x03, TIFF_SHORT, {99}), u"", {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ModelRows(panasonic, c.entry, c.model).values, c.values) << c.entry.tag;
    EXPECT_NE(ModelRows(panasonic, Bytes(0x02, TIFF_UNDEFINED, {0, 2, 6, 0}), u"").values, Texts{u"0260"})
        << "bytes that are not text show the generic value";
}

TEST(SamsungFormatter, ValuesInBothByteOrders)
{
    const SamsungMakerNoteFormatter samsung;
    for (const int order : {LITTLE_ENDIAN_ORDER, BIG_ENDIAN_ORDER}) {
        struct Case {
            ExifMetadataItem entry;
            Texts values;
        } cases[] = {
            {Dwords(0xA018, TIFF_RATIONAL, {1, 250}, order, 1), {u"1/250"}},
            {Dwords(0xA018, TIFF_RATIONAL, {1, 1}, order, 1), {u"1"}},
            {Dwords(0xA018, TIFF_RATIONAL, {10, 1}, order, 1), {u"10"}},
            {Dwords(0xA018, TIFF_RATIONAL, {5, 0}, order, 1), {u"0"}},
            {Dwords(0x0043, TIFF_SRATIONAL, {355, 10}, order, 1), {u"35.5 c"}},
            {Entry(0xA01A, TIFF_LONG, {550}), {u"55.0 mm"}},
            {Entry(0xA003, TIFF_SHORT, {4}), {u"Samsung NX 20-50mm F3.5-5.6 ED "}},
            {Dwords(0xA010, TIFF_LONG, {1, 2, 3}, order, 3), {}},
            {Dwords(0xA010, TIFF_LONG, {1, 2, 3, 4, 5, 6, 7, 8}, order, 8), {u"(1, 2, 3, 4, 5, 6, 7, 8)"}},
        };
        for (const Case& c : cases)
            EXPECT_EQ(Rows(samsung, c.entry, order).values, c.values) << c.entry.tag << " order " << order;

        std::vector<BYTE> bytes;
        for (WORD w : {1, 0, 4, 6, 2}) {
            bytes.push_back(BYTE(order == BIG_ENDIAN_ORDER ? w >> 8 : w));
            bytes.push_back(BYTE(order == BIG_ENDIAN_ORDER ? w : w >> 8));
        }
        ExifMetadataItem wizard(0x0021, TIFF_SHORT);
        wizard.SetRaw(TIFF_SHORT, bytes.data(), 5);
        EXPECT_EQ(Rows(samsung, wizard, order).values, (Texts{u"#37865", u"0", u"0", u"2", u"-2"}));
    }
}

// Four bytes as a note of the given order has them held after loading them as one number.
ExifMetadataItem HeldBytes(WORD tag, WORD type, std::initializer_list<BYTE> noteBytes, DWORD count, int order)
{
    std::vector<BYTE> b(noteBytes);
    b.resize(4, 0);
    if (order == BIG_ENDIAN_ORDER)
        std::reverse(b.begin(), b.end());
    ExifMetadataItem e(tag, type);
    e.SetRaw(type, b.data(), 4);
    e.count = count;
    return e;
}

TEST(PentaxFormatter, ValuesInBothByteOrders)
{
    const PentaxMakerNoteFormatter pentax;
    for (const int order : {LITTLE_ENDIAN_ORDER, BIG_ENDIAN_ORDER}) {
        struct Case {
            ExifMetadataItem entry;
            const char16_t* model;
            Texts values;
        } cases[] = {
            {HeldBytes(0x06, TIFF_UNDEFINED, {0x07, 0xDA, 3, 15}, 4, order), u"", {u"2010/03/15"}},
            {HeldBytes(0x07, TIFF_UNDEFINED, {9, 5, 7}, 3, order), u"", {u"9:05:07"}},
            {HeldBytes(0x3F, TIFF_BYTE, {4, 1}, 2, order), u"", {u"Smc PENTAX-FA SOFT 28mm F2.8"}},
            {HeldBytes(0x3F, TIFF_BYTE, {0, 0}, 2, order), u"", {u"M-42 or No Lens"}},
            {Entry(0x1D, TIFF_LONG, {630}), u"PENTAX Optio 550", {u"63.0 mm"}},
            {Entry(0x1D, TIFF_LONG, {630}), u"PENTAX K-5", {u"6.3 mm"}},
            {Entry(0x14, TIFF_SHORT, {34, 0}), u"", {}},
            {Entry(0x14, TIFF_SHORT, {277, 0}), u"", {u"36000"}},
            {Entry(0x0C, TIFF_SHORT, {0, 63}), u"", {u"#38119; #38134"}},
            {Entry(0x0C, TIFF_SHORT, {4, 63}), u"", {u"#38134"}},
            {Entry(0x0C, TIFF_SHORT, {4, 1}), u"", {}},
            {Entry(0x21, TIFF_SHORT, {8, 0}), u"", {u"+4"}},
            {Entry(0x1F, TIFF_SHORT, {0xFFFF, 0}), u"", {u"#37851"}},
            {Entry(0x08, TIFF_SHORT, {1}), u"", {}}, // a single value is not enough for this tag
        };
        for (const Case& c : cases)
            EXPECT_EQ(ModelRows(pentax, c.entry, c.model, order).values, c.values) << c.entry.tag << " order " << order;
    }
    EXPECT_EQ(PentaxLensName(62471), u"Smc PENTAX-DA 21mm F3.2 AL Limited");
    EXPECT_FALSE(PentaxLensName(11));
}

// A camera-settings record: big-endian 32-bit fields, `fields` of them.
ExifMetadataItem MinoltaRecord(std::size_t fields, std::initializer_list<std::pair<int, LONG>> values)
{
    std::vector<LONG> v(fields, 0);
    for (const auto& [index, value] : values)
        v[std::size_t(index)] = value;
    std::vector<BYTE> bytes;
    for (LONG x : v)
        for (int i = 0; i < 4; ++i)
            bytes.push_back(BYTE(DWORD(x) >> (24 - 8 * i)));
    ExifMetadataItem e(0x0001, TIFF_UNDEFINED);
    e.SetRaw(TIFF_UNDEFINED, bytes.data(), DWORD(bytes.size()));
    return e;
}

TEST(MinoltaFormatter, PictureSizeComesLastAndFollowsTheModel)
{
    const MinoltaMakerNoteFormatter minolta;
    const MakerNoteRows five = Rows(minolta, MinoltaRecord(51, {{37, 1}, {4, 0}}));
    ASSERT_FALSE(five.values.empty());
    EXPECT_EQ(five.labels.back(), u"#35404");
    EXPECT_EQ(five.values.back(), u"2048 x 1536");
    EXPECT_EQ(Rows(minolta, MinoltaRecord(51, {{37, 0}, {4, 0}})).values.back(), u"2560 x 1920");
    const MakerNoteRows small = Rows(minolta, MinoltaRecord(4, {{1, 1}, {2, 0}, {3, 0}}));
    EXPECT_EQ(small.labels, (Texts{u"#35378", u"#35388", u"#35490"})) << "16 bytes, 4 fields, no size row";
    EXPECT_TRUE(Rows(minolta, Entry(0x0002, TIFF_UNDEFINED, {1, 2, 3, 4, 5, 6, 7, 8})).labels.empty());
}

TEST(MinoltaFormatter, FieldTexts)
{
    struct Case {
        int index;
        LONG value;
        std::optional<std::u16string> text;
    } cases[] = {
        {8, 48, u"100"},   {8, 7, u"1"},        {10, 120, std::nullopt}, {10, 16, u"1.4"},
        {1, 7, u"#35560"}, {1, 1, u"A #35560"}, {13, 9, u"1.00 eV"},     {21, (2010 << 16) | (3 << 8) | 15, u"2010/03/15"},
        {6, 6, u"UHS #35364"}, {12, 2, u"#35372 2x"}, {36, 2, u"400"},   {2, 9, std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MinoltaSettingText(c.index, c.value, &kTexts), c.text) << c.index << " " << c.value;
    EXPECT_FALSE(MinoltaSettingLabel(15, &kTexts));
    EXPECT_FALSE(MinoltaSettingLabel(51, &kTexts));
}

TEST(SonyFormatter, TagValues)
{
    const SonyMakerNoteFormatter sony;
    struct Case {
        ExifMetadataItem entry;
        Texts values;
    } cases[] = {
        {Dwords(0x0104, TIFF_SRATIONAL, {DWORD(-1), 7}, LITTLE_ENDIAN_ORDER, 1), {u"0.0 EV"}},
        {Dwords(0x0104, TIFF_SRATIONAL, {3, 0}, LITTLE_ENDIAN_ORDER, 1), {u"0.00 EV"}},
        {Dwords(0x0104, TIFF_SRATIONAL, {DWORD(-2), 3}, LITTLE_ENDIAN_ORDER, 1), {u"-0.67 EV"}},
        {Entry(0x0112, TIFF_SLONG, {DWORD(-3)}), {u"-3"}},
        {Entry(0x0112, TIFF_SLONG, {4}), {u"+4"}},
        {Entry(0x0112, TIFF_SLONG, {0}), {u"0"}},
        {Entry(0x200A, TIFF_LONG, {2 * 65536 + 19}), {u"2.5 EV "}},
        {Entry(0x200A, TIFF_LONG, {2 * 65536 + 16}), {u"1.0 EV "}},
        {Entry(0x200A, TIFF_LONG, {4 * 65536 + 16}), {}},
        {Entry(0xB027, TIFF_LONG, {65535}), {u"E-Mount, T-Mount, Other Lens or no lens"}},
        {Entry(0xB027, TIFF_LONG, {6553}), {u"E-Mount, T-Mount, Other Lens or no lens"}},
        {Entry(0xB027, TIFF_LONG, {26201}), {u"Minolta AF 28-70mm F2.8 G"}},
        {Entry(0xB027, TIFF_LONG, {4}), {}},
        {Entry(0xB048, TIFF_SSHORT, {4}), {}},
        {Entry(0xB048, TIFF_SSHORT, {0xFFFE}), {u"-2/3"}},
        {Entry(0xB001, TIFF_SHORT, {297}), {u"DSC-RX100"}},
        {Entry(0x0105, TIFF_LONG, {136}), {u"Minolta AF 1.4x APO (D) "}},
        {Entry(0x0114, TIFF_UNDEFINED, {1, 2, 3, 4}), {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Rows(sony, c.entry).values, c.values) << c.entry.tag;
    int models = 0;
    for (DWORD id = 0; id < 0x10000; ++id)
        models += SonyModelName(WORD(id)).has_value();
    EXPECT_EQ(models, 34) << "every listed camera identifier";
}

// A settings record of `length` bytes; words are big-endian.
ExifMetadataItem SonyRecord(WORD tag, std::size_t length, std::initializer_list<std::pair<int, WORD>> words,
                            std::initializer_list<std::pair<int, BYTE>> bytes = {})
{
    std::vector<BYTE> record(length, 0xEE); // a value no table lists
    for (const auto& [index, value] : words) {
        if (2 * std::size_t(index) + 2 > length)
            continue; // a word the record is too short to hold
        record[2 * std::size_t(index)] = BYTE(value >> 8);
        record[2 * std::size_t(index) + 1] = BYTE(value);
    }
    for (const auto& [index, value] : bytes)
        record[std::size_t(index)] = value;
    ExifMetadataItem e(tag, TIFF_UNDEFINED);
    e.SetRaw(TIFF_UNDEFINED, record.data(), DWORD(record.size()));
    return e;
}

MakerNoteRows SonyRows(const ExifMetadataItem& e, std::u16string_view model)
{
    return ModelRows(SonyMakerNoteFormatter(), e, model);
}

TEST(SonyCameraSettings, LayoutsByExactModel)
{
    // 50 bytes hold words 0 to 24: word 25 is out of reach.
    const MakerNoteRows short1 = SonyRows(SonyRecord(0x0114, 50, {{4, 1}, {24, 0}, {25, 5}}), u"DSLR-A900");
    EXPECT_EQ(short1.labels, (Texts{u"#35524", u"#37910"}));
    EXPECT_EQ(short1.values, (Texts{u"#37973", u"#35436"}));
    for (const auto& [value, text] : {std::pair{WORD(13), u"+3"}, std::pair{WORD(10), u"0"}, std::pair{WORD(7), u"-3"}})
        EXPECT_EQ(SonyRows(SonyRecord(0x0114, 58, {{28, value}}), u"DSLR-A200").values.back(), text);
    EXPECT_EQ(SonyRows(SonyRecord(0x0114, 52, {{25, 10}}), u"DSLR-A330").values.back(), u"+10");
    EXPECT_EQ(SonyRows(SonyRecord(0x0114, 14, {{6, 3}}), u"DSLR-A700").values, Texts{u"3"}) << "word 6 on the A700";
    EXPECT_TRUE(SonyRows(SonyRecord(0x0114, 14, {{6, 3}}), u"DSLR-A900").labels.empty());
    EXPECT_TRUE(SonyRows(SonyRecord(0x0114, 58, {{28, 13}}), u"DSLR-A200 ").labels.empty()) << "exact text only";

    const MakerNoteRows layout3 = SonyRows(SonyRecord(0x0114, 46, {}, {{16, 0x83}, {17, 5}}), u"SLT-A55V");
    EXPECT_THAT(layout3.values, ::testing::IsSupersetOf({u"-3", u"5", u"#35436"}));
    EXPECT_EQ(layout3.labels.back(), u"#37932");
    EXPECT_TRUE(SonyRows(SonyRecord(0x0010, 30, {}, {{28, 1}}), u"SLT-A55V").labels.empty());
    EXPECT_EQ(SonyRows(SonyRecord(0x0010, 30, {}, {{28, 1}, {29, 2}}), u"SLT-A33").values,
              (Texts{u"#35359", u"AF-C"}));
}

// Whole notes through the decoder with the real formatters installed.
class RealFormatters : public ::testing::Test {
protected:
    static void SetUpTestSuite() { InstallMakerNoteFormatters(); }

    static bool Decode(const std::vector<BYTE>& note, std::u16string_view make, MakerNoteRows& rows,
                       std::vector<BYTE>* condensed, int order, std::int64_t base, std::u16string_view model = {})
    {
        MakerNoteRequest r;
        r.model = model;
        r.note = note.data();
        r.length = note.size();
        r.make = make;
        r.module = &kTexts;
        r.byteOrder = order;
        r.offsetBase = base;
        r.keep = condensed != nullptr;
        int code = 0;
        return DecodeMakerNote(r, rows, &code, condensed);
    }
};

const std::vector<Field> kEpsonFields = {
    {0x0201, TIFF_SHORT, 1, {0x00, 0x10}},
    {0x0209, TIFF_UNDEFINED, 6, {'E', 'P', 'S', 'O', 'N', '!'}},
    {0x0D00, TIFF_SHORT, 5, {0, 1, 1, 44, 0, 2, 0, 3, 0, 4}},
    {0x0480, TIFF_SHORT, 6, {0, 1, 0, 129, 0, 130, 0, 131, 0, 132, 0, 130}},
    {0x0401, TIFF_LONG, 4, {0, 0, 0, 1, 0, 0, 0, 2, 0, 0, 0, 3, 0xFF, 0xFF, 0xFF, 0xFF}},
};

TEST_F(RealFormatters, EpsonNoteDecodesAndKeepsTheLastEntry)
{
    const auto note = BuildNote(std::string("EPSON\0\1\0", 8), kEpsonFields, BIG_ENDIAN_ORDER);
    MakerNoteRows rows;
    std::vector<BYTE> condensed;
    ASSERT_TRUE(Decode(note, u"SEIKO EPSON", rows, &condensed, BIG_ENDIAN_ORDER, 0));
    EXPECT_EQ(rows.values.front(), u"#35605");
    EXPECT_EQ(rows.values.back(), u"-1");
    ASSERT_FALSE(condensed.empty());
    MakerNoteRows again;
    ASSERT_TRUE(Decode(condensed, u"SEIKO EPSON", again, nullptr, BIG_ENDIAN_ORDER, 0));
    EXPECT_EQ(again.values, rows.values) << "the condensed note shows the same rows";
}

TEST_F(RealFormatters, ExifTablesDecodeTheirOwnNote)
{
    const auto note = BuildNote("", {{10, TIFF_LONG, 1, {1, 0, 1, 0}}}, LITTLE_ENDIAN_ORDER);
    ExifMetadata exif;
    auto* make = new ExifMetadataItem(271, TIFF_ASCII);
    make->SetRaw(TIFF_ASCII, "CASIO COMPUTER CO.,LTD.", 24);
    exif.InsertSorted(make);
    auto* maker = new ExifMetadataItem(37500, TIFF_UNDEFINED);
    maker->SetRaw(TIFF_UNDEFINED, note.data(), DWORD(note.size()));
    exif.InsertSorted(maker);
    MakerNoteRows rows;
    MakerNoteRequest options;
    options.module = &kTexts;
    ASSERT_TRUE(DecodeExifMakerNote(exif, rows, options));
    EXPECT_EQ(rows.values, Texts{u"#35335"});
    exif.RemoveAt(0); // without Make nothing is decoded
    EXPECT_FALSE(DecodeExifMakerNote(exif, rows, options));
}

TEST_F(RealFormatters, RandomMutationsNeverReadOutsideTheNote)
{
    const std::vector<Field> casio = {{1, TIFF_SHORT, 1, {1, 0}}, {10, TIFF_LONG, 1, {1, 0, 1, 0}},
                                      {6, TIFF_RATIONAL, 1, {1, 0, 0, 0, 3, 0, 0, 0}}};
    const std::vector<Field> fuji = {{0x1031, TIFF_SHORT, 1, {0, 3}}, {0x1000, TIFF_ASCII, 5, {'0', '1', '0', '0', 0}}};
    const std::vector<Field> olympus = {{0x0207, TIFF_ASCII, 9, {'O', 'V', '1', '2', '3', '4', '5', '6', 0}},
                                        {0x0200, TIFF_LONG, 3, {0, 0, 0, 1, 0, 0, 0, 2, 0, 0, 0, 3}}};
    std::vector<BYTE> settings(92, 0);
    settings[0] = 0x5C;
    settings[2] = 1;
    const std::vector<Field> canon = {{1, TIFF_SHORT, 46, settings}, {8, TIFF_LONG, 1, {0x87, 0xD6, 0x12, 0}}};
    const std::vector<Field> nikon = {
        {0x84, TIFF_RATIONAL, 4, {0, 0, 0, 18, 0, 0, 0, 1, 0, 0, 0, 55, 0, 0, 0, 1, 0, 0, 0, 35, 0, 0, 0, 10, 0, 0, 0, 56, 0, 0, 0, 10}},
        {0x12, TIFF_UNDEFINED, 4, {0xFA, 1, 6, 0}},
        {0x8D, TIFF_UNDEFINED, 7, {'A', 'F', '-', 'C', ' ', ' ', ' '}},
        {0x02, TIFF_SHORT, 2, {0, 0, 0, 200}},
        {3, TIFF_ASCII, 6, {'C', 'O', 'L', 'O', 'R', 0}}};
    const std::vector<Field> panasonic = {{0x02, TIFF_UNDEFINED, 4, {'0', '2', '6', '0'}},
                                          {0x4D, TIFF_RATIONAL, 2, {1, 0, 0, 0, 2, 0, 0, 0, 1, 0, 0, 0, 4, 0, 0, 0}},
                                          {0x2C, TIFF_SHORT, 1, {1, 0}}};
    const std::vector<Field> samsung = {{0xA010, TIFF_LONG, 8, std::vector<BYTE>(32, 1)},
                                        {0x0021, TIFF_SHORT, 5, {0, 1, 0, 0, 0, 4, 0, 6, 0, 2}},
                                        {0xA018, TIFF_RATIONAL, 1, {0, 0, 0, 1, 0, 0, 0, 250}},
                                        {0xA001, TIFF_ASCII, 6, {'N', 'X', '1', '0', '0', 0}}};
    const std::vector<Field> pentax = {{0x06, TIFF_UNDEFINED, 4, {0x07, 0xDA, 3, 15}},
                                       {0x3F, TIFF_BYTE, 2, {4, 1}},
                                       {0x0C, TIFF_SHORT, 2, {0, 0, 0, 63}},
                                       {0x1D, TIFF_LONG, 1, {0, 0, 2, 0x76}}};
    std::vector<BYTE> record(51 * 4, 0);
    record[37 * 4 + 3] = 1;
    record[8 * 4 + 3] = 48;
    const std::vector<Field> minolta = {{0x0001, TIFF_UNDEFINED, DWORD(record.size()), record},
                                        {0x0F00, TIFF_UNDEFINED, 16, std::vector<BYTE>(16, 2)}};
    const std::vector<Field> sony = {{0x0104, TIFF_SRATIONAL, 1, {0xFE, 0xFF, 0xFF, 0xFF, 3, 0, 0, 0}},
                                     {0xB027, TIFF_LONG, 1, {0x59, 0x66, 0, 0}},
                                     {0xB020, TIFF_ASCII, 8, {'S', 't', 'a', 'n', 'd', 'a', 'r', 'd'}},
                                     {0x200A, TIFF_LONG, 1, {19, 0, 2, 0}}};
    const std::vector<Field> sonyRecords = {{0x0114, TIFF_UNDEFINED, 60, std::vector<BYTE>(60, 1)},
                                            {0x0010, TIFF_UNDEFINED, 30, std::vector<BYTE>(30, 2)}};
    std::vector<testing::NoteSeed> fixtures = {
        {BuildNote(std::string("EPSON\0\1\0", 8), kEpsonFields, BIG_ENDIAN_ORDER), u"SEIKO EPSON"},
        {BuildNote(std::string("EPSON\0\1\0", 8), kEpsonFields, LITTLE_ENDIAN_ORDER), u"SEIKO EPSON"},
        {BuildNote("", casio, LITTLE_ENDIAN_ORDER), u"CASIO"},
        {BuildNote(std::string("FUJIFILM\x0c\0\0\0", 12), fuji, LITTLE_ENDIAN_ORDER), u"FUJIFILM"},
        {BuildNote(std::string("OLYMP\0\1\0", 8), olympus, BIG_ENDIAN_ORDER), u"OLYMPUS"},
        {BuildNote("", canon, LITTLE_ENDIAN_ORDER), u"Canon"},
        {BuildNote(std::string("Nikon\0\2\0\0\0MM\0\x2a\0\0\0\x08", 18), nikon, BIG_ENDIAN_ORDER, 10), u"NIKON"},
        {BuildNote(std::string("Nikon\0\1\0", 8), nikon, LITTLE_ENDIAN_ORDER), u"NIKON"},
        {BuildNote(std::string("Panasonic\0\0\0", 12), panasonic, LITTLE_ENDIAN_ORDER), u"Panasonic"},
        {BuildNote("", samsung, BIG_ENDIAN_ORDER), u"SAMSUNG"},
        {BuildNote(std::string("AOC\0MM", 6), pentax, BIG_ENDIAN_ORDER), u"PENTAX"},
        {BuildNote("", minolta, BIG_ENDIAN_ORDER), u"Minolta Co., Ltd."},
        {BuildNote(std::string("SONY DSC \0\0\0", 12), sony, LITTLE_ENDIAN_ORDER), u"SONY"},
        {BuildNote(std::string("SONY DSC \0\0\0", 12), sonyRecords, LITTLE_ENDIAN_ORDER), u"SONY"},
    };
    // Notes of real cameras, with their offsets counted as their files count them.
    for (testing::NoteSeed& seed : testing::RealMakerNoteSeeds())
        fixtures.push_back(std::move(seed));
    ASSERT_GT(fixtures.size(), 14u) << "the real notes of tests/data are missing";
    std::mt19937 random(20240917);
    int decoded = 0;
    for (int iteration = 0; iteration < 3000; ++iteration) {
        const auto& [original, make, realModel, base] = fixtures[iteration % fixtures.size()];
        std::vector<BYTE> mutated = original;
        for (int f = 1 + int(random() % 8); f > 0; --f)
            mutated[random() % mutated.size()] ^= BYTE(1u << (random() % 8));
        if (random() % 4 == 0)
            mutated.resize(random() % (mutated.size() + 1));
        mutated.shrink_to_fit(); // a heap block of exactly the note's size
        MakerNoteRows rows;
        std::vector<BYTE> condensed;
        // Sony records are read only for a known camera; built notes alternate between two layouts.
        const std::u16string_view builtModel = iteration % 2 ? u"SLT-A33" : u"DSLR-A700";
        const std::u16string_view model = realModel.empty() ? builtModel : std::u16string_view(realModel);
        if (Decode(mutated, make, rows, &condensed, int(random() % 2), base + std::int64_t(random() % 3) - 1, model))
            ++decoded;
    }
    EXPECT_GT(decoded, 0) << "the mutations must leave some notes readable, or the loop tests nothing";
}

} // namespace
} // namespace metadata
