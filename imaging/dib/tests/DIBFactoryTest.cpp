#include "imaging/dib/DIB.h"
#include "imaging/dib/tests/FactoryFixture.h"

#include <cstring>
#include <thread>
#include <vector>

namespace {

using DIBFactory = FactoryTest;

TEST_F(DIBFactory, DroppingTheOnlyHandleEndsTheBitmap)
{
    const auto before = PixelMemory::GetInUse();
    {
        CDIBPtr dib = factory->GetDIB(100, 50, 24);
        ASSERT_TRUE(dib.IsValid());
        EXPECT_EQ(dib.UseCount(), 2);
        EXPECT_EQ(factory->GetRegisteredCount(), 1u);
    }
    EXPECT_EQ(factory->GetRegisteredCount(), 0u);
    EXPECT_EQ(PixelMemory::GetInUse(), before);
}

TEST_F(DIBFactory, SameMemoryAndGeometryGivesTheSameBitmap)
{
    CDIBPtr first = factory->GetDIB(10, 10, 24);
    CDIBPtr second = factory->GetDIB(10, 10, 24, 0, nullptr, first->GetBits());
    EXPECT_TRUE(first == second);
}

TEST_F(DIBFactory, OtherGeometryOverRegisteredMemoryIsACheckedView)
{
    CDIBPtr first = factory->GetDIB(10, 10, 24);
    BYTE* memory = first->GetBits();
    std::memset(memory, 0x5A, first->GetImageSize());

    CDIBPtr grey = factory->GetDIB(20, 10, 8, 0, nullptr, memory);
    ASSERT_TRUE(grey.IsValid());
    EXPECT_FALSE(grey == first);
    EXPECT_TRUE(grey->GetParent() == first);
    EXPECT_EQ(factory->GetRegisteredCount(), 2u);

    // Asking for more rows than the memory holds must not make a view.
    EXPECT_FALSE(factory->GetDIB(10, 11, 24, 0, nullptr, memory).IsValid());
    EXPECT_FALSE(factory->GetDIB(10, 10, 32, 0, nullptr, memory).IsValid());

    first.Release();
    EXPECT_EQ(grey->GetRow(0)[0], 0x5A); // the view keeps the memory alive
    grey.Release();
    EXPECT_EQ(factory->GetRegisteredCount(), 0u);
}

TEST_F(DIBFactory, ViewsStayInsideTheirParent)
{
    CDIBPtr parent = factory->GetDIB(16, 16, 8);
    const std::int64_t stride = parent->GetStride();
    CDIBPtr band = factory->GetDIBView(16, 4, 8, 0, nullptr, false, parent, 12 * stride);
    ASSERT_TRUE(band.IsValid());
    EXPECT_EQ(band->GetRow(0), parent->GetRow(12));
    EXPECT_FALSE(factory->GetDIBView(16, 4, 8, 0, nullptr, false, parent, 13 * stride).IsValid());
    EXPECT_FALSE(factory->GetDIBView(16, 4, 8, 0, nullptr, false, parent, -1).IsValid());
    EXPECT_FALSE(factory->GetDIBView(16, 4, 8, 0, nullptr, false, CDIBPtr(), 0).IsValid());
}

TEST_F(DIBFactory, AShortageIsTracedReportedAndFlagged)
{
    CDIBPtr keep = factory->GetDIB(64, 64, 32);
    CDIBFactory::SetPixelMemoryBudget(PixelMemory::GetInUse() + 1000000);
    CDIBPtr dib = factory->GetDIB(2000, 1000, 24);
    EXPECT_FALSE(dib.IsValid());
    EXPECT_TRUE(factory->HasAllocationFailed());
    EXPECT_NE(traces.find("CDIBFactory::GetDIB: DIB allocation failed (2000 x 1000 x 24 BPP - 5859 KB)\n"),
              std::string::npos);
    EXPECT_NE(traces.find("CDIBFactory DIB Report\n"), std::string::npos);
    EXPECT_NE(traces.find("Total: 1 DIBs, 0.0 MB\n"), std::string::npos);
    factory->ClearAllocationFailed();
    EXPECT_FALSE(factory->HasAllocationFailed());
}

TEST_F(DIBFactory, BandingIsAFallbackAndContiguousCopiesIgnoreIt)
{
    factory->SetBandingSwitch(true);
    PixelMemory::SetLargestBlock(8u << 20);
    CDIBPtr banded = factory->GetDIB(1000, 2000, 64);
    ASSERT_TRUE(banded.IsValid());
    EXPECT_TRUE(banded->IsBanded());
    banded->GetRow(1999)[0] = 0x77;
    banded->AddFlags(4);

    EXPECT_FALSE(DIBMakeContiguous(banded).IsValid()); // one block still cannot be had
    PixelMemory::SetLargestBlock(0);
    CDIBPtr flat = DIBMakeContiguous(banded);
    ASSERT_TRUE(flat.IsValid());
    EXPECT_FALSE(flat->IsBanded());
    EXPECT_EQ(flat->GetRow(1999)[0], 0x77);
    EXPECT_EQ(flat->GetFlags(), 4u);
    EXPECT_TRUE(factory->GetBandingSwitch());
}

TEST_F(DIBFactory, CopiesKeepFormatAndFlags)
{
    CDIBPtr wide = factory->GetDIB(5, 3, 32);
    std::memset(wide->GetRow(2), 0xAB, 20);
    wide->AddFlags(8);
    CDIBPtr copy = factory->CopyDIB(wide);
    ASSERT_TRUE(copy.IsValid());
    EXPECT_TRUE(copy->IsPadded());
    EXPECT_EQ(copy->GetStride(), 32);
    EXPECT_EQ(copy->GetRow(2)[19], 0xAB);
    EXPECT_EQ(copy->GetFlags(), 8u);

    CDIBPtr grey = factory->GetDIB(3, 3, 16, 0, nullptr, nullptr, true);
    EXPECT_EQ(factory->CopyDIB(grey)->GetPixelFormat(), PF_GREY16);
}

TEST_F(DIBFactory, TakeBitsCopiesWhatOthersStillHold)
{
    CDIBPtr dib = factory->GetDIB(4, 4, 8);
    dib->GetRow(0)[0] = 9;
    CDIBPtr other = dib;
    BYTE* bits = factory->TakeBits(dib);
    ASSERT_NE(bits, nullptr);
    EXPECT_FALSE(dib.IsValid());
    EXPECT_NE(bits, other->GetBits());
    EXPECT_EQ(other->GetRow(0)[0], 9);
    PixelMemory::Free(bits);

    BYTE* own = other->GetBits();
    BYTE* taken = factory->TakeBits(other);
    EXPECT_EQ(taken, own);
    EXPECT_EQ(factory->GetRegisteredCount(), 0u);
    PixelMemory::Free(taken);
}

TEST_F(DIBFactory, PackedBlocksRoundTrip)
{
    CDIBPtr source = factory->GetDIB(3, 2, 4);
    source->GetColorTable()[1] = RGBQUAD{1, 2, 3, 0};
    source->GetRow(1)[0] = 0x1F;
    const std::vector<BYTE> block = source->CreatePackedDIB();
    CDIBPtr back = factory->GetDIBFromHGLOBAL(block);
    ASSERT_TRUE(back.IsValid());
    EXPECT_EQ(back->GetPixelFormat(), PF_PALETTE4);
    EXPECT_EQ(back->GetColorTable()[1].rgbRed, 3);
    EXPECT_EQ(back->GetRow(1)[0], 0x1F);
}

TEST_F(DIBFactory, HandleCopiesFromManyThreadsKeepCountsExact)
{
    CDIBPtr shared = factory->GetDIB(8, 8, 24);
    std::vector<std::thread> threads;
    for (int t = 0; t < 8; ++t) {
        threads.emplace_back([&] {
            for (int i = 0; i < 20000; ++i) {
                CDIBPtr copy = shared;
                CDIBPtr other;
                other = copy;
                CDIBPtr fresh = factory->GetDIB(2, 2, 8);
            }
        });
    }
    for (auto& thread : threads)
        thread.join();
    EXPECT_EQ(shared.UseCount(), 2);
    EXPECT_EQ(factory->GetRegisteredCount(), 1u);
}

TEST_F(DIBFactory, BitmapsHeldPastTheFactoryStayUsable)
{
    CDIBPtr held = factory->GetDIB(4, 4, 24);
    factory.reset();
    CDIBFactory::DestroyInstance();
    held->GetRow(3)[0] = 1;
    held.Release(); // ends the bitmap without a registry
}

} // namespace
