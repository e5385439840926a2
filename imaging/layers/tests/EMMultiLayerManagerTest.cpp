#include "imaging/dib/DIB.h"
#include "imaging/dib/PixelFormat.h"
#include "imaging/dib/tests/FactoryFixture.h"
#include "imaging/layers/EMMultiLayerManager.h"
#include "imaging/testing/TestPictures.h"

#include <array>
#include <thread>
#include <vector>

namespace {

using LayerManager = FactoryTest;

// Marks each layer's bitmap by its width so the stack order can be read back.
std::vector<std::int32_t> Widths(const CEMMultiLayerManager& manager)
{
    std::vector<std::int32_t> widths;
    for (int i = 0; i < manager.GetLayerCount(); ++i)
        widths.push_back(manager.GetLayer(i)->GetImage()->GetWidth());
    return widths;
}

TEST_F(LayerManager, LayersGoWhereTheIndexSays)
{
    struct Case {
        const char* name;
        int index;
        int result;
        std::vector<std::int32_t> widths;
    };
    const Case cases[] = {
        {"on top", -1, 2, {1, 1, 7}},
        {"bottom", 0, 0, {7, 1, 1}},
        {"between", 1, 1, {1, 7, 1}},
        {"just above the top", 2, 2, {1, 1, 7}},
        {"past the top", 3, -1, {1, 1}},
        {"below the bottom", -2, -1, {1, 1}},
    };
    for (const Case& c : cases) {
        CEMMultiLayerManager manager;
        // The layers are told apart by width: the 7 x 1 picture keeps its
        // width on the common canvas.
        ASSERT_EQ(manager.AddImageLayer(testpic::Filled24(1, 1, 0, 0, 0), -1, {}), 0);
        ASSERT_EQ(manager.AddImageLayer(testpic::Filled24(1, 1, 0, 0, 0), -1, {}), 1);
        EXPECT_EQ(manager.AddImageLayer(testpic::Filled24(7, 1, 0, 0, 0), c.index, {}), c.result) << c.name;
        EXPECT_EQ(Widths(manager), c.widths) << c.name;
    }
}

TEST_F(LayerManager, EmptyBitmapAddsNothing)
{
    CEMMultiLayerManager manager;
    EXPECT_EQ(manager.AddImageLayer(CDIBPtr(), -1, {}), -1);
    EXPECT_EQ(manager.GetLayerCount(), 0);
}

TEST_F(LayerManager, NewLayerHasTheDefaultPropertiesAndScaleBecomesItsTransform)
{
    CEMMultiLayerManager manager;
    CDIBPtr picture = testpic::Filled24(4, 3, 1, 2, 3);
    ASSERT_EQ(manager.AddImageLayer(picture, 0, {}), 0);
    ASSERT_EQ(manager.AddImageLayer(picture, -1, {2.0f, 0.5f}), 1);

    const LayerHandle base = manager.GetLayer(0);
    EXPECT_TRUE(base->GetImage() == picture);
    EXPECT_EQ(base->GetOpacity(), 100);
    EXPECT_EQ(base->GetBlendMode(), 0);
    EXPECT_EQ(base->IsVisible(), 1);
    EXPECT_EQ(base->IsClipped(), 0);
    EXPECT_EQ(base->GetTransform(), LayerTransform{});
    EXPECT_EQ(base->GetSizeDiffers(), 0);
    EXPECT_EQ(manager.GetLayer(1)->GetTransform(), (LayerTransform{2.0f, 0.0f, 0.0f, 0.5f, 0.0f, 0.0f}));
}

TEST_F(LayerManager, PropertiesAreSetPerLayerAndOutOfRangeIsNeutral)
{
    CEMMultiLayerManager manager;
    manager.AddImageLayer(testpic::Filled24(2, 2, 0, 0, 0), -1, {});
    manager.AddImageLayer(testpic::Filled24(2, 2, 0, 0, 0), -1, {});
    manager.SetLayerOpacity(1, 40);
    manager.SetLayerBlendMode(1, 6);
    manager.SetLayerVisibility(1, 0);
    manager.SetLayerClipped(1, 1);
    for (int outside : {-1, 2, 1000}) {
        manager.SetLayerOpacity(outside, 7);
        manager.SetLayerBlendMode(outside, 7);
        manager.SetLayerVisibility(outside, 7);
        manager.SetLayerClipped(outside, 7);
    }

    using Row = std::array<std::int32_t, 4>;
    auto properties = [&](int i) {
        return Row{manager.GetLayerOpacity(i), manager.GetLayerBlendMode(i), manager.IsLayerVisible(i),
                   manager.IsLayerClipped(i)};
    };
    EXPECT_EQ(properties(0), (Row{100, 0, 1, 0}));
    EXPECT_EQ(properties(1), (Row{40, 6, 0, 1}));
    EXPECT_EQ(properties(2), (Row{100, 0, 0, 0}));
    EXPECT_EQ(properties(-1), (Row{100, 0, 0, 0}));
    EXPECT_FALSE(manager.GetLayer(2));
}

TEST_F(LayerManager, OddSizedBitmapLandsBottomLeftOnATransparentCanvas)
{
    struct Case {
        const char* name;
        std::int32_t width, height;
        std::int32_t canvasWidth, canvasHeight;
        std::int32_t sizeDiffers;
    };
    const Case cases[] = {
        {"wider", 200, 50, 200, 100, 1},
        {"smaller", 50, 50, 100, 100, 0},
    };
    for (const Case& c : cases) {
        CEMMultiLayerManager manager;
        manager.AddImageLayer(testpic::Filled32(100, 100, 9, 9, 9, 255), -1, {});
        ASSERT_EQ(manager.AddImageLayer(testpic::Filled32(c.width, c.height, 10, 20, 30, 255), -1, {}), 1);
        const LayerHandle layer = manager.GetLayer(1);
        const CDIBPtr image = layer->GetImage();
        ASSERT_EQ(image->GetPixelFormat(), PF_BGRA32) << c.name;
        EXPECT_EQ(image->GetWidth(), c.canvasWidth) << c.name;
        EXPECT_EQ(image->GetHeight(), c.canvasHeight) << c.name;
        EXPECT_EQ(layer->GetSizeDiffers(), c.sizeDiffers) << c.name;
        // Storage row 0 is the bottom: the picture fills rows 0..height-1 from column 0.
        const BYTE* inside = testpic::At(image, c.width - 1, c.height - 1);
        EXPECT_EQ((std::array<int, 4>{inside[0], inside[1], inside[2], inside[3]}), (std::array<int, 4>{10, 20, 30, 255}))
            << c.name;
        const BYTE* above = testpic::At(image, 0, c.height);
        const BYTE* right = testpic::At(image, c.width < c.canvasWidth ? c.width : 0,
                                        c.width < c.canvasWidth ? 0 : c.height);
        EXPECT_EQ(above[3], 0) << c.name;
        EXPECT_EQ(right[3], 0) << c.name;
    }
}

TEST_F(LayerManager, FormatDiffersOnlyForDepthsAbove1Bit)
{
    CEMMultiLayerManager manager;
    manager.AddImageLayer(testpic::Filled32(8, 4, 0, 0, 0, 255), -1, {});

    CDIBPtr mono = factory->GetDIB(8, 4, 1);
    ASSERT_EQ(manager.AddImageLayer(mono, -1, {}), 1);
    EXPECT_TRUE(manager.GetLayer(1)->GetImage() == mono);

    CDIBPtr colour = testpic::Filled24(8, 4, 40, 50, 60);
    ASSERT_EQ(manager.AddImageLayer(colour, -1, {}), 2);
    const CDIBPtr converted = manager.GetLayer(2)->GetImage();
    EXPECT_EQ(converted->GetPixelFormat(), PF_BGRA32);
    EXPECT_EQ(converted->GetRow(3)[4 * 7 + 2], 60);
}

TEST_F(LayerManager, LayersAndBitmapsAreReleasedWithTheManager)
{
    CDIBPtr picture = testpic::Filled24(3, 3, 0, 0, 0);
    const auto alone = picture.UseCount();
    LayerHandle kept;
    {
        CEMMultiLayerManager manager;
        manager.AddImageLayer(picture, -1, {});
        manager.AddImageLayer(picture, -1, {});
        EXPECT_EQ(picture.UseCount(), alone + 2);
        kept = manager.GetLayer(1);
    }
    // The handle keeps its layer (and so one reference) alive beyond the stack.
    EXPECT_EQ(picture.UseCount(), alone + 1);
    EXPECT_EQ(kept.use_count(), 1);
    kept.reset();
    EXPECT_EQ(picture.UseCount(), alone);
}

TEST_F(LayerManager, ConcurrentEditorsKeepTheStackWhole)
{
    CEMMultiLayerManager manager;
    CDIBPtr picture = testpic::Filled24(2, 2, 0, 0, 0);
    const auto alone = picture.UseCount();
    constexpr int kThreads = 4;
    constexpr int kLayersEach = 50;
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&, t] {
            for (int i = 0; i < kLayersEach; ++i) {
                const int index = manager.AddImageLayer(picture, -1, {});
                manager.SetLayerOpacity(index, t);
                manager.GetLayerOpacity(i);
            }
        });
    }
    for (std::thread& thread : threads)
        thread.join();
    EXPECT_EQ(manager.GetLayerCount(), kThreads * kLayersEach);
    EXPECT_EQ(picture.UseCount(), alone + kThreads * kLayersEach);
}

} // namespace
