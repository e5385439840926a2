#include "platform/gdi/DIBSection.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <thread>
#include <vector>

namespace {

// A header with its colour table, as callers hand it over.
struct Info {
    BITMAPINFOHEADER header;
    RGBQUAD colours[256];

    Info(LONG width, LONG height, WORD bits, DWORD used = 0, DWORD compression = BI_RGB)
    {
        header.biSize = sizeof header;
        header.biWidth = width;
        header.biHeight = height;
        header.biPlanes = 1;
        header.biBitCount = bits;
        header.biCompression = compression;
        header.biClrUsed = used;
        for (int i = 0; i < 256; ++i)
            colours[i] = RGBQUAD{BYTE(i), BYTE(255 - i), BYTE(i / 2), 0};
    }
    const BITMAPINFO* Get() const { return reinterpret_cast<const BITMAPINFO*>(this); }
};

DIBSECTION Query(HBITMAP section)
{
    DIBSECTION ds;
    EXPECT_EQ(GetObject(section, sizeof ds, &ds), int(sizeof ds));
    return ds;
}

TEST(DIBSection, EveryDepthGetsStandardRowsZeroedAndItsTable)
{
    struct Case {
        WORD bits;
        LONG width;
        LONG stride;
        DWORD entries;
    };
    const Case cases[] = {{1, 10, 4, 2},   {4, 9, 8, 16},   {8, 5, 8, 256},  {16, 3, 8, 0},
                          {24, 5, 16, 0},  {32, 3, 12, 0},  {48, 3, 20, 0},  {64, 3, 24, 0}};
    for (const Case& c : cases) {
        const Info info(c.width, 7, c.bits, c.bits > 8 ? 12 : 0);
        void* bits = nullptr;
        const HBITMAP section = CreateDIBSection(info.Get(), &bits);
        ASSERT_NE(section, nullptr) << c.bits;
        const DIBSECTION ds = Query(section);
        EXPECT_EQ(ds.dsBm.bmBits, bits);
        EXPECT_EQ(ds.dsBm.bmWidth, c.width);
        EXPECT_EQ(ds.dsBm.bmHeight, 7);
        EXPECT_EQ(ds.dsBm.bmWidthBytes, c.stride) << c.bits;
        EXPECT_EQ(ds.dsBm.bmBitsPixel, c.bits);
        EXPECT_EQ(DibColorEntries(ds.dsBmih), c.entries) << "deeper pictures carry no table: " << c.bits;
        const std::vector<BYTE> zero(7 * c.stride, 0);
        EXPECT_EQ(std::memcmp(bits, zero.data(), zero.size()), 0);
        std::vector<RGBQUAD> table(256);
        EXPECT_EQ(GetDIBColorTable(section, 0, 256, table.data()), c.entries);
        for (DWORD i = 0; i < c.entries; ++i)
            EXPECT_EQ(std::memcmp(&table[i], &info.colours[i], 4), 0) << c.bits << " entry " << i;
        EXPECT_EQ(ds.dsColors != nullptr, c.entries != 0);
        EXPECT_EQ(DeleteObject(section), TRUE);
    }
}

TEST(DIBSection, BitmapQueryAndTopDownRows)
{
    const Info info(4, -3, 24);
    const HBITMAP section = CreateDIBSection(info.Get(), nullptr);
    ASSERT_NE(section, nullptr);
    BITMAP bm;
    EXPECT_EQ(GetObject(section, sizeof bm, &bm), int(sizeof bm));
    EXPECT_EQ(bm.bmHeight, 3);
    EXPECT_EQ(Query(section).dsBmih.biHeight, -3) << "the header keeps the row order";
    char tooSmall[8];
    EXPECT_EQ(GetObject(section, sizeof tooSmall, tooSmall), 0);
    EXPECT_EQ(GetObject(section, sizeof bm, nullptr), 0);
    DeleteObject(section);
}

TEST(DIBSection, HeadersItCannotHoldAreRefused)
{
    struct Case {
        const char* name;
        void (*spoil)(BITMAPINFOHEADER&);
    };
    const Case cases[] = {
        {"core header size", [](BITMAPINFOHEADER& h) { h.biSize = 12; }},
        {"larger header", [](BITMAPINFOHEADER& h) { h.biSize = 124; }},
        {"two planes", [](BITMAPINFOHEADER& h) { h.biPlanes = 2; }},
        {"2 bits", [](BITMAPINFOHEADER& h) { h.biBitCount = 2; }},
        {"0 bits", [](BITMAPINFOHEADER& h) { h.biBitCount = 0; }},
        {"run lengths", [](BITMAPINFOHEADER& h) { h.biCompression = BI_RLE8; }},
        {"bit fields", [](BITMAPINFOHEADER& h) { h.biCompression = BI_BITFIELDS; }},
        {"embedded file", [](BITMAPINFOHEADER& h) { h.biCompression = BI_PNG; }},
        {"no width", [](BITMAPINFOHEADER& h) { h.biWidth = 0; }},
        {"negative width", [](BITMAPINFOHEADER& h) { h.biWidth = -5; }},
        {"no height", [](BITMAPINFOHEADER& h) { h.biHeight = 0; }},
        {"huge width", [](BITMAPINFOHEADER& h) { h.biWidth = 0x7FFFFFFF; }},
        {"most negative height", [](BITMAPINFOHEADER& h) { h.biHeight = INT32_MIN; }},
        {"table larger than the depth", [](BITMAPINFOHEADER& h) { h.biClrUsed = 257; }},
    };
    for (const Case& c : cases) {
        Info info(8, 8, 8);
        c.spoil(info.header);
        void* bits = &info;
        EXPECT_EQ(CreateDIBSection(info.Get(), &bits), nullptr) << c.name;
        EXPECT_EQ(bits, nullptr) << c.name;
    }
    EXPECT_EQ(CreateDIBSection(nullptr, nullptr), nullptr);
    // The caller's own compression codes describe uncompressed rows and stay.
    const HBITMAP own = CreateDIBSection(Info(2, 2, 16, 0, 1000).Get(), nullptr);
    ASSERT_NE(own, nullptr);
    EXPECT_EQ(Query(own).dsBmih.biCompression, 1000u);
    DeleteObject(own);
}

TEST(DIBSection, DeadOrMadeUpHandlesAreRefused)
{
    const HBITMAP section = CreateDIBSection(Info(2, 2, 8).Get(), nullptr);
    ASSERT_EQ(DeleteObject(section), TRUE);
    const HBITMAP next = CreateDIBSection(Info(2, 2, 8).Get(), nullptr);
    EXPECT_NE(next, section) << "a number is never given out twice";
    RGBQUAD entry;
    DIBSECTION ds;
    for (HBITMAP bad : {section, HBITMAP(nullptr), reinterpret_cast<HBITMAP>(&ds),
                        reinterpret_cast<HBITMAP>(~std::uintptr_t{0})}) {
        EXPECT_EQ(GetObject(bad, sizeof ds, &ds), 0);
        EXPECT_EQ(GetDIBColorTable(bad, 0, 1, &entry), 0u);
        EXPECT_EQ(DeleteObject(bad), FALSE);
        EXPECT_EQ(RetainDIBSection(bad), nullptr);
    }
    EXPECT_EQ(GetDIBColorTable(next, 256, 1, &entry), 0u) << "past the table";
    std::vector<RGBQUAD> tail(10);
    EXPECT_EQ(GetDIBColorTable(next, 250, 10, tail.data()), 6u);
    EXPECT_EQ(DeleteObject(next), TRUE);
}

TEST(DIBSection, RetainedRowsOutliveTheHandle)
{
    void* bits = nullptr;
    const HBITMAP section = CreateDIBSection(Info(16, 16, 32).Get(), &bits);
    std::shared_ptr<const void> hold = RetainDIBSection(section);
    ASSERT_NE(hold, nullptr);
    ASSERT_EQ(DeleteObject(section), TRUE);
    DIBSECTION ds;
    EXPECT_EQ(GetObject(section, sizeof ds, &ds), 0) << "the handle is gone";
    // The rows are still ours to write (the address sanitizer build proves it).
    std::memset(bits, 0x5A, 16 * 16 * 4);
    EXPECT_EQ(static_cast<BYTE*>(bits)[16 * 16 * 4 - 1], 0x5A);
}

TEST(DIBSection, ThreadsCreateQueryAndDeleteIndependently)
{
    constexpr int kThreads = 8;
    std::atomic<bool> stop{false};
    const HBITMAP shared = CreateDIBSection(Info(8, 8, 24).Get(), nullptr);
    // A reader keeps querying one handle while it is deleted under it.
    std::thread reader([&] {
        DIBSECTION ds;
        while (!stop.load()) {
            if (GetObject(shared, sizeof ds, &ds) != 0) {
                ASSERT_EQ(ds.dsBm.bmWidth, 8);
            }
        }
    });
    std::vector<std::thread> workers;
    std::atomic<int> failures{0};
    for (int t = 0; t < kThreads; ++t) {
        workers.emplace_back([t, &failures] {
            for (int n = 0; n < 300; ++n) {
                void* bits = nullptr;
                const HBITMAP own = CreateDIBSection(Info(3 + t, 2, 8).Get(), &bits);
                static_cast<BYTE*>(bits)[0] = BYTE(t);
                DIBSECTION ds;
                if (GetObject(own, sizeof ds, &ds) == 0 || ds.dsBm.bmBits != bits || ds.dsBm.bmWidth != 3 + t
                    || static_cast<BYTE*>(ds.dsBm.bmBits)[0] != t || DeleteObject(own) != TRUE)
                    ++failures;
            }
        });
    }
    EXPECT_EQ(DeleteObject(shared), TRUE);
    for (std::thread& w : workers)
        w.join();
    stop = true;
    reader.join();
    EXPECT_EQ(failures.load(), 0);
}

} // namespace
