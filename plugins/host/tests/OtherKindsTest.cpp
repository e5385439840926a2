#include "plugins/host/PlugInLookups.h"
#include "plugins/host/tests/PlugInTestFolder.h"

#include <algorithm>

namespace {

using plugintest::PlugInTestFolder;

class OtherKinds : public PlugInTestFolder {};

TEST_F(OtherKinds, CamerasCommandsAndPanesRegisterAndAnswer)
{
    Install("fixother");
    StartManager();
    auto manager = StartManager();
    const std::vector<std::string> log = LogLines();
    EXPECT_EQ(std::count_if(log.begin(), log.end(), [](const std::string& line) { return line.find("_Init") != std::string::npos; }), 3);
    ASSERT_EQ(manager->Cameras().size(), 1u);
    ASSERT_EQ(manager->Commands().size(), 1u);
    ASSERT_EQ(manager->Panes().size(), 1u);
    for (const plugins::PlugIn* plugIn : manager->AllPlugIns())
        EXPECT_EQ(plugIn->Order(), plugins::kDefaultOrder);
    EXPECT_EQ(manager->Commands()[0]->Info()->RawRecords()[0][232], 77);
    EXPECT_EQ(manager->Panes()[0]->Info()->Name(), "fixother pane");

    plugins::PlugInLookups lookups(*manager);
    int index = -1;
    EXPECT_EQ(lookups.FindCameraPlugInByName("CAM", &index), manager->Cameras()[0]);
    EXPECT_EQ(index, 0);
    EXPECT_EQ(lookups.FindCameraPlugInByName("Ca"), nullptr);
    EXPECT_EQ(lookups.FindCommandPlugInByFileName("FIXOTHER.apl"), manager->Commands()[0]);

    CXP_Invoke invoke{};
    std::uint32_t value = 0;
    EXPECT_EQ(manager->Commands()[0]->InvokeCommand(invoke, &value), 0);
    EXPECT_EQ(value, APL_SERVICES_OFFERED);

    void* device = nullptr;
    DCP_DirInfo* directory = nullptr;
    plugins::DC_PlugIn& camera = *manager->Cameras()[0];
    ASSERT_EQ(camera.Connect(nullptr, &device), 0);
    ASSERT_EQ(camera.GetDirInfo(device, nullptr, &directory), 0);
    EXPECT_EQ(directory->count, 2u);
    EXPECT_EQ(camera.DeleteFile(device, 11), -2);
    camera.SetUsable(false);
    EXPECT_EQ(camera.Disconnect(device), -7);
}

TEST_F(OtherKinds, AnOpenPaneKeepsItsModuleUntilClosed)
{
    const std::string path = Install("fixother");
    auto manager = StartManager();
    plugins::PX_PlugIn& pane = *manager->Panes()[0];
    PXP_Start start{};
    ASSERT_EQ(pane.StartPane(start), 0);
    EXPECT_NE(start.pane, nullptr);
    const auto events = reinterpret_cast<const char* (*)()>(FixtureSymbol(path, "Fixture_Events"));
    const auto frees = [&] {
        const std::string log = events();
        std::size_t count = 0;
        for (std::size_t at = log.find("PXP_Free"); at != std::string::npos; at = log.find("PXP_Free", at + 1))
            ++count;
        return count;
    };
    const std::size_t before = frees();
    pane.Unload();
    EXPECT_TRUE(pane.IsLoaded());
    EXPECT_EQ(frees(), before);
    pane.ClosePane();
    EXPECT_FALSE(pane.IsLoaded());
    EXPECT_EQ(frees(), before + 1);
}

} // namespace
