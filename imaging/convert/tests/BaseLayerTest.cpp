#include "imaging/convert/BaseLayer.h"
#include "imaging/dib/DIB.h"
#include "imaging/dib/tests/FactoryFixture.h"
#include "imaging/layers/EMMultiLayerManager.h"
#include "imaging/testing/TestPictures.h"

#include <array>

namespace {

using BaseLayer = FactoryTest;

using Properties = std::array<std::int32_t, 4>; // opacity, blend mode, visible, clipped

Properties PropertiesOf(const CEMMultiLayerManager& manager, int index)
{
    return {manager.GetLayerOpacity(index), manager.GetLayerBlendMode(index), manager.IsLayerVisible(index),
            manager.IsLayerClipped(index)};
}

TEST_F(BaseLayer, BaseGoesUnderExistingLayersWithExactlyTheBaseProperties)
{
    auto manager = std::make_shared<CEMMultiLayerManager>();
    CDIBPtr above = testpic::Filled24(4, 4, 1, 1, 1);
    manager->AddImageLayer(above, -1, {3.0f, 3.0f});
    manager->SetLayerOpacity(0, 40);
    manager->SetLayerBlendMode(0, 5);
    manager->SetLayerVisibility(0, 0);
    manager->SetLayerClipped(0, 1);

    CDIBPtr base = testpic::Filled24(4, 4, 2, 2, 2);
    EXPECT_EQ(AddBitmapAsBaseLayer(manager, base), 1);

    ASSERT_EQ(manager->GetLayerCount(), 2);
    const LayerHandle layer = manager->GetLayer(0);
    EXPECT_TRUE(layer->GetImage() == base);
    EXPECT_EQ(layer->GetTransform(), LayerTransform{});
    EXPECT_EQ(PropertiesOf(*manager, 0), (Properties{100, 0, 1, 0}));
    EXPECT_TRUE(manager->GetLayer(1)->GetImage() == above);
    EXPECT_EQ(PropertiesOf(*manager, 1), (Properties{40, 5, 0, 1}));
}

TEST_F(BaseLayer, HandlesAreDroppedAfterTheCall)
{
    auto manager = std::make_shared<CEMMultiLayerManager>();
    CDIBPtr base = testpic::Filled24(2, 2, 0, 0, 0);
    const auto alone = base.UseCount();
    ASSERT_EQ(AddBitmapAsBaseLayer(manager, base), 1);
    EXPECT_EQ(manager.use_count(), 1);
    EXPECT_EQ(base.UseCount(), alone + 1) << "only the layer may keep a reference";
    manager.reset();
    EXPECT_EQ(base.UseCount(), alone);
}

TEST_F(BaseLayer, NothingToAddChangesNothing)
{
    auto manager = std::make_shared<CEMMultiLayerManager>();
    manager->AddImageLayer(testpic::Filled24(2, 2, 0, 0, 0), -1, {});
    manager->SetLayerOpacity(0, 30);

    EXPECT_EQ(AddBitmapAsBaseLayer(manager, CDIBPtr()), 0);
    EXPECT_EQ(manager->GetLayerCount(), 1);
    EXPECT_EQ(manager->GetLayerOpacity(0), 30) << "the existing bottom layer must keep its settings";
    EXPECT_EQ(AddBitmapAsBaseLayer(nullptr, testpic::Filled24(2, 2, 0, 0, 0)), 0);
}

} // namespace
