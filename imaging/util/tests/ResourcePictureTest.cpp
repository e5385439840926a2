#include "imaging/dib/DIB.h"
#include "imaging/dib/PixelFormat.h"
#include "imaging/dib/tests/FactoryFixture.h"
#include "imaging/util/ResourcePicture.h"
#include "platform/ui/res/Res.h"
#include "platform/ui/res/ResourceModule.h"

#include <array>
#include <cstdlib>

namespace {

class ResourcePicture : public FactoryTest {
protected:
    void SetUp() override
    {
        FactoryTest::SetUp();
        module = ui::ResourceModule::Open(IMAGING_PICTURE_MODULE);
        ASSERT_TRUE(module);
    }
    void TearDown() override
    {
        ui::Res::Reset();
        FactoryTest::TearDown();
    }

    // Blue, green, red (and alpha) of the pixel at column x, row y counted from the top.
    static std::array<int, 4> PixelAt(const CDIBPtr& dib, std::int32_t x, std::int32_t y)
    {
        const int bytes = dib->GetBitCount() / 8;
        const BYTE* p = dib->GetRow(dib->GetHeight() - 1 - y) + x * bytes;
        return {p[0], p[1], p[2], bytes == 4 ? p[3] : 255};
    }

    std::shared_ptr<ui::ResourceModule> module;
};

TEST_F(ResourcePicture, ColourPictureDecodesTo24BitsWithItsPixelsUpright)
{
    const CDIBPtr dib = LoadDIBFromResource(module.get(), 4102, u"PNG");
    ASSERT_TRUE(dib.IsValid());
    EXPECT_EQ(dib->GetPixelFormat(), PF_BGR24);
    ASSERT_EQ(dib->GetWidth(), 3);
    ASSERT_EQ(dib->GetHeight(), 2);
    using P = std::array<int, 4>;
    EXPECT_EQ(PixelAt(dib, 0, 0), (P{0, 0, 255, 255}));
    EXPECT_EQ(PixelAt(dib, 1, 0), (P{0, 255, 0, 255}));
    EXPECT_EQ(PixelAt(dib, 2, 0), (P{255, 0, 0, 255}));
    EXPECT_EQ(PixelAt(dib, 0, 1), (P{30, 20, 10, 255}));
    EXPECT_EQ(PixelAt(dib, 1, 1), (P{100, 150, 200, 255}));
    EXPECT_EQ(PixelAt(dib, 2, 1), (P{3, 2, 1, 255}));
}

TEST_F(ResourcePicture, TransparencyKeepsStraightAlphaIn32Bits)
{
    const CDIBPtr dib = LoadDIBFromResource(module.get(), 4103, u"PNG");
    ASSERT_TRUE(dib.IsValid());
    EXPECT_EQ(dib->GetPixelFormat(), PF_BGRA32);
    using P = std::array<int, 4>;
    EXPECT_EQ(PixelAt(dib, 0, 0), (P{0, 0, 255, 255}));
    EXPECT_EQ(PixelAt(dib, 1, 0), (P{0, 255, 0, 128}));
    EXPECT_EQ(PixelAt(dib, 0, 1)[3], 0);
    EXPECT_EQ(PixelAt(dib, 1, 1), (P{60, 50, 40, 200}));
}

TEST_F(ResourcePicture, GreyPictureKeepsItsValuesOverTheDefaultRamp)
{
    const CDIBPtr dib = LoadDIBFromResource(module.get(), 4104, u"PNG");
    ASSERT_TRUE(dib.IsValid());
    ASSERT_EQ(dib->GetBitCount(), 8);
    ASSERT_EQ(dib->GetColorCount(), 256u);
    for (int i : {0, 85, 165, 245})
        EXPECT_EQ(dib->GetColorTable()[i].rgbRed, i);
    for (int x = 0; x < 4; ++x)
        EXPECT_EQ(dib->GetRow(0)[x], x * 80 + 5) << x;
}

TEST_F(ResourcePicture, JpegTextureDecodesToItsColour)
{
    const CDIBPtr dib = LoadDIBFromResource(module.get(), 4101, u"JPEG");
    ASSERT_TRUE(dib.IsValid());
    EXPECT_EQ(dib->GetPixelFormat(), PF_BGR24);
    EXPECT_EQ(dib->GetWidth(), 16);
    EXPECT_EQ(dib->GetHeight(), 8);
    for (std::int32_t y = 0; y < 8; ++y)
        for (std::int32_t x = 0; x < 16; ++x) {
            const auto p = PixelAt(dib, x, y);
            ASSERT_LE(std::abs(p[0] - 50) + std::abs(p[1] - 100) + std::abs(p[2] - 200), 6) << x << "," << y;
        }
}

TEST_F(ResourcePicture, AnythingButADecodablePictureGivesAnEmptyHandle)
{
    struct Case {
        const char* name;
        UINT number;
        std::u16string_view type;
    };
    const Case cases[] = {
        {"unknown number", 9999, u"PNG"},
        {"unknown type", 4102, u"GIF"},
        {"type of another resource", 4101, u"PNG"},
        {"damaged header", 4105, u"PNG"},
        {"not a picture", 4106, u"JPEG"},
        {"climbing type", 4102, u"../PNG"},
        {"nested type", 4102, u"PNG/4102"},
        {"empty type", 4102, u""},
    };
    for (const Case& c : cases) {
        EXPECT_FALSE(LoadDIBFromResource(module.get(), c.number, c.type).IsValid()) << c.name;
        EXPECT_FALSE(factory->HasAllocationFailed()) << c.name;
    }
    EXPECT_EQ(factory->GetRegisteredCount(), 0u);
}

TEST_F(ResourcePicture, WithoutAModuleTheResourceChainIsSearched)
{
    EXPECT_FALSE(LoadDIBFromResource(nullptr, 4102, u"PNG").IsValid());
    ui::ResourceScope scope(module);
    const CDIBPtr dib = LoadDIBFromResource(nullptr, 4102, u"PNG");
    ASSERT_TRUE(dib.IsValid());
    EXPECT_EQ(dib->GetWidth(), 3);
}

} // namespace
