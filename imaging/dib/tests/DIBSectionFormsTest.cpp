#include "imaging/dib/DIB.h"
#include "imaging/dib/PackedDIBSection.h"
#include "imaging/dib/tests/FactoryFixture.h"

#include <cstring>
#include <vector>

namespace {

using DIBSectionForms = FactoryTest;

std::int64_t PackedStride(const CDIB& dib)
{
    return StandardStride(dib.GetWidth(), dib.GetBitCount());
}

// Every meaningful byte tells its storage row and position apart.
void Number(CDIB& dib)
{
    for (std::int32_t i = 0; i < dib.GetHeight(); ++i)
        for (std::int64_t k = 0; k < PackedStride(dib); ++k)
            dib.GetRow(i)[k] = static_cast<BYTE>(i * 31 + k * 7 + 1);
}

DIBSECTION Query(HBITMAP section)
{
    DIBSECTION ds{};
    GetObject(section, sizeof ds, &ds);
    return ds;
}

bool IsLive(HBITMAP section)
{
    BITMAP bm;
    return GetObject(section, sizeof bm, &bm) != 0;
}

const BYTE* SectionRow(const DIBSECTION& ds, std::int32_t i)
{
    return static_cast<const BYTE*>(ds.dsBm.bmBits) + std::int64_t(i) * ds.dsBm.bmWidthBytes;
}

// Same storage rows (meaningful bytes) in both.
void ExpectSameRows(const CDIB& dib, const DIBSECTION& ds, const char* name)
{
    ASSERT_EQ(ds.dsBm.bmHeight, dib.GetHeight()) << name;
    for (std::int32_t i = 0; i < dib.GetHeight(); ++i)
        EXPECT_EQ(std::memcmp(dib.GetRow(i), SectionRow(ds, i), PackedStride(dib)), 0) << name << ", row " << i;
}

void ExpectSameRows(const CDIB& a, const CDIB& b, const char* name)
{
    ASSERT_EQ(a.GetHeight(), b.GetHeight()) << name;
    for (std::int32_t i = 0; i < a.GetHeight(); ++i)
        EXPECT_EQ(std::memcmp(a.GetRow(i), b.GetRow(i), PackedStride(a)), 0) << name << ", row " << i;
}

std::vector<RGBQUAD> Colours(int count)
{
    std::vector<RGBQUAD> table(count);
    for (int i = 0; i < count; ++i)
        table[i] = RGBQUAD{BYTE(i * 3), BYTE(255 - i), BYTE(i * 7), 0};
    return table;
}

struct FormatCase {
    const char* name;
    int bits;
    int colours; // a coloured palette of this many entries, 0 for none
    bool grey;
    int format;
};

const FormatCase kFormats[] = {
    {"1-bit palette", 1, 2, false, PF_PALETTE1},  {"4-bit palette", 4, 16, false, PF_PALETTE4},
    {"8-bit palette", 8, 256, false, PF_PALETTE8}, {"8-bit grey", 8, 0, false, PF_GREY8},
    {"16-bit grey", 16, 0, true, PF_GREY16},      {"5-5-5", 16, 0, false, PF_RGB555},
    {"24-bit", 24, 0, false, PF_BGR24},           {"32-bit", 32, 0, false, PF_BGRA32},
    {"48-bit", 48, 0, false, 0},                  {"64-bit", 64, 0, false, PF_RGBA64},
};

CDIBPtr MakeNumbered(CDIBFactory& factory, const FormatCase& c, std::int32_t width = 5, std::int32_t height = 3)
{
    const std::vector<RGBQUAD> palette = Colours(c.colours);
    CDIBPtr dib = factory.GetDIB(width, height, c.bits, c.colours, c.colours ? palette.data() : nullptr, nullptr,
                                 c.grey);
    if (dib.IsValid())
        Number(*dib);
    return dib;
}

TEST_F(DIBSectionForms, EveryFormatSurvivesTheTripThroughASection)
{
    for (const FormatCase& c : kFormats) {
        const CDIBPtr source = MakeNumbered(*factory, c);
        ASSERT_TRUE(source.IsValid()) << c.name;
        const HBITMAP section = source->CreateHBITMAP();
        ASSERT_NE(section, nullptr) << c.name;
        const DIBSECTION ds = Query(section);
        EXPECT_EQ(ds.dsBmih.biBitCount, c.bits) << c.name;
        EXPECT_EQ(ds.dsBmih.biCompression, source->GetBitmapInfo()->bmiHeader.biCompression) << c.name;
        ExpectSameRows(*source, ds, c.name);

        CDIBPtr back = factory->GetDIBFromHBITMAP(section);
        ASSERT_TRUE(back.IsValid()) << c.name;
        EXPECT_EQ(back->GetPixelFormat(), c.format) << c.name;
        EXPECT_EQ(back->GetWidth(), 5) << c.name;
        ASSERT_EQ(back->GetColorCount(), source->GetColorCount()) << c.name;
        if (source->GetColorCount()) {
            EXPECT_EQ(std::memcmp(back->GetColorTable(), source->GetColorTable(), 4 * source->GetColorCount()), 0)
                << c.name;
        }
        ExpectSameRows(*source, *back, c.name);
        if (c.bits == 32) {
            // Copied into the aligned layout; the section is not needed any more.
            EXPECT_EQ(back->GetHBitmap(), nullptr);
            EXPECT_EQ(back->GetStride(), 32);
            EXPECT_TRUE(back->IsPadded());
            EXPECT_FALSE(IsLive(section));
        } else {
            // Wrapped: the bitmap works on the section's own rows and ends it.
            EXPECT_EQ(back->GetHBitmap(), section) << c.name;
            EXPECT_EQ(back->GetBits(), ds.dsBm.bmBits) << c.name;
            back.Release();
            EXPECT_FALSE(IsLive(section)) << c.name;
        }
    }
    EXPECT_EQ(factory->GetRegisteredCount(), 0u);
}

TEST_F(DIBSectionForms, TopDownSectionsShowTheSamePicture)
{
    const CDIBPtr source = MakeNumbered(*factory, kFormats[6], 3, 4);
    const HBITMAP section = source->CreateHBITMAP(true);
    ASSERT_NE(section, nullptr);
    const DIBSECTION ds = Query(section);
    EXPECT_EQ(ds.dsBmih.biHeight, -4);
    for (std::int32_t i = 0; i < 4; ++i)
        EXPECT_EQ(std::memcmp(SectionRow(ds, i), source->GetRow(3 - i), 9), 0) << "top row first, row " << i;

    // A bitmap over top-down rows keeps their order in the sections it makes.
    const CDIBPtr wrapped = factory->GetDIBFromHBITMAP(section);
    ASSERT_TRUE(wrapped.IsValid());
    for (bool topDown : {false, true}) {
        const HBITMAP again = wrapped->CreateHBITMAP(topDown);
        const DIBSECTION copy = Query(again);
        EXPECT_EQ(copy.dsBmih.biHeight, -4) << topDown;
        ExpectSameRows(*wrapped, copy, "top-down copy");
        DeleteObject(again);
    }
}

TEST_F(DIBSectionForms, RowsBackingARegisteredBitmapKeepTheirSection)
{
    // Width 4: 32-bit rows of a bitmap lie at the aligned stride, which equals
    // the section's standard stride only for whole multiples of 4 pixels.
    const CDIBPtr source = MakeNumbered(*factory, kFormats[7], 4, 3);
    const HBITMAP kept = source->CreateHBITMAP();
    const DIBSECTION ds = Query(kept);
    BITMAPINFO info{};
    info.bmiHeader = ds.dsBmih;
    const CDIBPtr over = factory->GetDIBOverMemory(&info, static_cast<BYTE*>(ds.dsBm.bmBits));
    ASSERT_TRUE(over.IsValid());

    const CDIBPtr copy = factory->GetDIBFromHBITMAP(kept);
    ASSERT_TRUE(copy.IsValid());
    EXPECT_NE(copy->GetBits(), ds.dsBm.bmBits);
    EXPECT_TRUE(IsLive(kept)) << "a registered bitmap still uses these rows";
    EXPECT_EQ(over->GetRow(2)[0], source->GetRow(2)[0]);

    const HBITMAP unregistered = source->CreateHBITMAP();
    EXPECT_TRUE(factory->GetDIBFromHBITMAP(unregistered).IsValid());
    EXPECT_FALSE(IsLive(unregistered));
    EXPECT_EQ(DeleteObject(kept), TRUE);
}

TEST_F(DIBSectionForms, OneSectionWrappedTwiceIsOneBitmap)
{
    const CDIBPtr source = MakeNumbered(*factory, kFormats[6]);
    const HBITMAP section = source->CreateHBITMAP();
    CDIBPtr first = factory->GetDIBFromHBITMAP(section);
    CDIBPtr second = factory->GetDIBFromHBITMAP(section);
    EXPECT_TRUE(first == second);
    first.Release();
    EXPECT_TRUE(IsLive(section));
    second.Release();
    EXPECT_FALSE(IsLive(section));
}

TEST_F(DIBSectionForms, RowsOutliveAnOwnerThatDeletesTheSectionFirst)
{
    const CDIBPtr source = MakeNumbered(*factory, kFormats[2]);
    const HBITMAP section = source->CreateHBITMAP();
    CDIBPtr wrapped = factory->GetDIBFromHBITMAP(section);
    ASSERT_EQ(DeleteObject(section), TRUE);
    // Still readable and writable (the address sanitizer build proves it).
    ExpectSameRows(*source, *wrapped, "after the caller's delete");
    std::memset(wrapped->GetRow(2), 0x11, 8);
    EXPECT_EQ(wrapped->GetRow(2)[7], 0x11);
    wrapped.Release();
    EXPECT_EQ(DeleteObject(section), FALSE);
}

TEST_F(DIBSectionForms, BadHandlesGiveNothing)
{
    const HBITMAP dead = MakeNumbered(*factory, kFormats[6])->CreateHBITMAP();
    DeleteObject(dead);
    int local = 0;
    for (HBITMAP bad : {HBITMAP(nullptr), dead, reinterpret_cast<HBITMAP>(&local)}) {
        EXPECT_FALSE(factory->GetDIBFromHBITMAP(bad).IsValid());
        EXPECT_EQ(CDIB::CDIBFromHBITMAP(bad, true), nullptr);
        EXPECT_TRUE(HBITMAPToPackedDIB(bad).empty());
    }
    EXPECT_FALSE(factory->HasAllocationFailed()) << "a bad handle is no memory shortage";
    EXPECT_EQ(CDIB().CreateHBITMAP(), nullptr);
    EXPECT_EQ(factory->GetRegisteredCount(), 0u);
}

TEST_F(DIBSectionForms, BandedRowsGoIntoOneSection)
{
    CDIBPtr banded = factory->GetBandedDIB(1000, 600, 64);
    ASSERT_TRUE(banded.IsValid());
    ASSERT_TRUE(banded->IsBanded());
    Number(*banded);
    const HBITMAP section = banded->CreateHBITMAP();
    ASSERT_NE(section, nullptr);
    ExpectSameRows(*banded, Query(section), "banded");
    DeleteObject(section);
}

TEST_F(DIBSectionForms, PackedDIBsAndSectionsConvertBothWays)
{
    for (const FormatCase& c : kFormats) {
        if (c.bits == 48)
            continue; // packed DIBs do not carry 48-bit rows
        const CDIBPtr source = MakeNumbered(*factory, c);
        const HBITMAP section = source->CreateHBITMAP();
        const std::vector<BYTE> packed = HBITMAPToPackedDIB(section);
        ASSERT_FALSE(packed.empty()) << c.name;
        const auto layout = CheckPackedDIB(packed.data(), packed.size());
        ASSERT_TRUE(layout) << c.name;
        EXPECT_EQ(layout->header.biCompression, c.format == PF_GREY16 ? BI_GREY16 : BI_RGB) << c.name;

        const HBITMAP again = PackedDIBToHBITMAP(packed);
        ASSERT_NE(again, nullptr) << c.name;
        const CDIBPtr back = factory->GetDIBFromHBITMAP(again);
        ASSERT_TRUE(back.IsValid()) << c.name;
        EXPECT_EQ(back->GetPixelFormat(), c.format) << c.name;
        ExpectSameRows(*source, *back, c.name);
        if (source->GetColorCount()) {
            EXPECT_EQ(std::memcmp(back->GetColorTable(), source->GetColorTable(), 4 * source->GetColorCount()), 0);
        }
        DeleteObject(section);
    }
}

TEST_F(DIBSectionForms, PackedConversionsRefuseWhatTheyCannotHold)
{
    const CDIBPtr source = MakeNumbered(*factory, kFormats[6]);
    const HBITMAP topDown = source->CreateHBITMAP(true);
    EXPECT_TRUE(HBITMAPToPackedDIB(topDown).empty()) << "a packed DIB is bottom-up";
    DeleteObject(topDown);

    const HBITMAP section = source->CreateHBITMAP();
    std::vector<BYTE> packed = HBITMAPToPackedDIB(section);
    DeleteObject(section);
    const std::vector<BYTE> truncated(packed.begin(), packed.end() - 1);
    EXPECT_EQ(PackedDIBToHBITMAP(truncated), nullptr);
    EXPECT_EQ(PackedDIBToHBITMAP({}), nullptr);
    auto* header = reinterpret_cast<BITMAPINFOHEADER*>(packed.data());
    header->biWidth = 0x40000000; // rows far beyond the block
    EXPECT_EQ(PackedDIBToHBITMAP(packed), nullptr);

    CDIBFactory::DestroyInstance();
    header->biWidth = 5;
    EXPECT_EQ(PackedDIBToHBITMAP(packed), nullptr) << "no factory, no bitmap";
}

} // namespace
