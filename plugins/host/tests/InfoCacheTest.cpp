#include "core/settings/RegSettings.h"
#include "platform/text/Utf.h"
#include "plugins/host/InfoCacheBlocks.h"
#include "plugins/host/PlugInInfo.h"
#include "plugins/host/tests/PlugInTestFolder.h"

#include <cstring>
#include <fstream>

namespace {

using plugins::PlugInInfo;
using plugintest::PlugInTestFolder;

std::vector<std::uint8_t> RoundTrip(const plugins::PlugInKind& kind, const void* record)
{
    const auto copy = PlugInInfo::CopyFromModule(kind, record);
    std::vector<std::uint8_t> first;
    copy->AppendBlocks(first);
    const auto parsed = PlugInInfo::ParseBlocks(kind, first);
    EXPECT_NE(parsed, nullptr);
    std::vector<std::uint8_t> second;
    if (parsed)
        parsed->AppendBlocks(second);
    EXPECT_EQ(first, second);
    return first;
}

TEST(InfoCache, DecoderAndArchiveRecordsSurviveTheCacheWithTheirStrings)
{
    const APL_Guid kinds[] = {APL_KIND_EXIF};
    IDP_FormatInfo formats[2] = {
        {0x20, APL_FORMAT_ID('C', 'R', '2', 0), "Camera raw", "cr2", "cr2\0crw\0", "x", 0x123456, 7, "text"},
        {0, APL_FORMAT_ID('J', 'P', 'G', 0), "JPEG pictures", "jpg", "jpg\0", "", 0xFFFFFFFF, 0, nullptr}};
    APL_PlugInInfo info = {9, 8, "Decoder name", 3, 2, formats};
    for (const plugins::PlugInKind* kind : {&plugins::DecoderKind(), &plugins::ArchiveKind()}) {
        RoundTrip(*kind, &info);
        auto copy = PlugInInfo::CopyFromModule(*kind, &info);
        if (kind == &plugins::DecoderKind())
            copy->Formats()[0].kinds.assign(kinds, kinds + 1);
        std::vector<std::uint8_t> blocks;
        copy->AppendBlocks(blocks);
        const auto parsed = PlugInInfo::ParseBlocks(*kind, blocks);
        ASSERT_NE(parsed, nullptr);
        EXPECT_EQ(parsed->Name(), "Decoder name");
        EXPECT_EQ(parsed->IconIndex(), 3);
        ASSERT_EQ(parsed->Formats().size(), 2u);
        const plugins::FormatRecord& raw = parsed->Formats()[0];
        EXPECT_EQ(raw.extensions, (std::vector<std::string>{"cr2", "crw"}));
        EXPECT_STREQ(raw.record.text, "text");
        EXPECT_EQ(raw.record.colour, 0x123456u);
        EXPECT_EQ(raw.kinds.size(), kind == &plugins::DecoderKind() ? 1u : 0u);
        EXPECT_EQ(parsed->Formats()[1].record.text, nullptr);
        EXPECT_TRUE(parsed->Formats()[0].ListsExtension("CRW"));
    }
}

TEST(InfoCache, OtherKindsKeepTheirRecordsAsBytes)
{
    IEP_FormatInfo encoderFormats[1] = {{3, APL_FORMAT_ID('P', 'N', 'G', 0), "PNG pictures", "png", "png"}};
    APL_PlugInInfo encoder = {0, 0, "Encoder", 0, 1, encoderFormats};
    RoundTrip(plugins::EncoderKind(), &encoder);
    EXPECT_STREQ(PlugInInfo::CopyFromModule(plugins::EncoderKind(), &encoder)->EncoderFormat(0)->extension, "png");

    // A command record without its extended part is kept as 276 bytes with a zero tail.
    std::uint8_t commands[2][APL_COMMAND_RECORD_SIZE];
    std::memset(commands, 0xAB, sizeof commands);
    commands[0][0] = 0;
    APL_PlugInInfo command = {0, 0, "Command", 0, 2, commands};
    const auto copy = PlugInInfo::CopyFromModule(plugins::CommandKind(), &command);
    ASSERT_EQ(copy->RawRecords().size(), 2u);
    EXPECT_EQ(copy->RawRecords()[0][APL_COMMAND_RECORD_SHORT_SIZE - 1], 0xAB);
    EXPECT_EQ(copy->RawRecords()[0][APL_COMMAND_RECORD_SHORT_SIZE], 0);
    EXPECT_EQ(copy->RawRecords()[1][APL_COMMAND_RECORD_SIZE - 1], 0xAB);
    RoundTrip(plugins::CommandKind(), &command);

    std::uint8_t camera[APL_CAMERA_RECORD_SIZE] = {1, 2, 3};
    APL_PlugInInfo cameraInfo = {0, 0, "Camera", 0, 1, camera};
    RoundTrip(plugins::CameraKind(), &cameraInfo);

    std::uint8_t paneRecord[12] = {12, 0, 0, 0, 5, 6, 7, 8, 9, 10, 11, 12};
    void* panes[1] = {paneRecord};
    APL_PaneInfo pane = {0, {1, 2}, "Pane", 4, 1, 0, panes};
    const auto blocks = RoundTrip(plugins::PaneKind(), &pane);
    const auto parsedPane = PlugInInfo::ParseBlocks(plugins::PaneKind(), blocks);
    EXPECT_EQ(parsedPane->Name(), "Pane");
    EXPECT_EQ(parsedPane->RawRecords()[0], std::vector<std::uint8_t>(paneRecord, paneRecord + 12));
}

TEST(InfoCache, DamagedValuesAreRefused)
{
    IDP_FormatInfo format = {0, 1, "d", "s", "a\0", "", 0, 0, nullptr};
    APL_PlugInInfo info = {0, 0, "n", 0, 1, &format};
    std::vector<std::uint8_t> blocks;
    PlugInInfo::CopyFromModule(plugins::DecoderKind(), &info)->AppendBlocks(blocks);
    for (std::size_t cut = 0; cut < blocks.size(); ++cut)
        EXPECT_EQ(PlugInInfo::ParseBlocks(plugins::DecoderKind(), std::span(blocks.data(), cut)), nullptr) << cut;
    // A block that claims more bytes than remain.
    blocks[0] = 0xFF;
    EXPECT_EQ(PlugInInfo::ParseBlocks(plugins::DecoderKind(), blocks), nullptr);
}

class InfoCacheValues : public PlugInTestFolder {
protected:
    std::vector<std::uint8_t> ReadValue(const std::string& path)
    {
        RegSettings cache(HKEY_CURRENT_USER, u"Software\\Qel Systems\\PlugIns\\V2\\InfoCache\\IDP");
        DWORD size = 0;
        auto bytes = cache.ReadValueAlloc(text::ToUtf16(path).c_str(), &size);
        return bytes ? std::vector<std::uint8_t>(bytes.get(), bytes.get() + size) : std::vector<std::uint8_t>();
    }
    void WriteValue(const std::string& path, const std::vector<std::uint8_t>& value)
    {
        RegSettings cache(HKEY_CURRENT_USER, u"Software\\Qel Systems\\PlugIns\\V2\\InfoCache\\IDP");
        cache.WriteBinary(text::ToUtf16(path).c_str(), value.data(), static_cast<DWORD>(value.size()));
    }
    std::size_t InitCount()
    {
        std::size_t count = 0;
        for (const std::string& line : LogLines())
            count += line.find("IDP_Init") != std::string::npos;
        return count;
    }
};

TEST_F(InfoCacheValues, AnOldDecoderValueIsRewrittenWithTheCurrentVersion)
{
    const std::string path = Install("fixdec");
    StartManager();
    std::vector<std::uint8_t> value = ReadValue(path);
    ASSERT_GE(value.size(), 20u);
    EXPECT_EQ(value[18] | value[19] << 8, 200);
    value[18] = 100;
    value[19] = 0;
    WriteValue(path, value);
    const std::size_t before = InitCount();
    auto manager = StartManager();
    EXPECT_EQ(InitCount(), before + 1);
    value = ReadValue(path);
    EXPECT_EQ(value[18] | value[19] << 8, 200);
    ASSERT_EQ(manager->Decoders().size(), 1u);
    EXPECT_EQ(manager->Decoders()[0]->Info()->Formats()[0].kinds.size(), 2u);
}

TEST_F(InfoCacheValues, AStaleValueStillGivesItsOrderWord)
{
    const std::string path = Install("fixdec");
    StartManager();
    std::vector<std::uint8_t> value = ReadValue(path);
    value[2] = 7; // order word
    value[3] = 0;
    WriteValue(path, value);
    std::ofstream(path, std::ios::app) << "trailer"; // the size changes, the module still loads
    auto manager = StartManager(false);
    const std::size_t before = InitCount();
    ASSERT_TRUE(manager->RegisterPlugInFile(0xFFFFFFFFu, path));
    EXPECT_EQ(InitCount(), before + 1);
    EXPECT_EQ(manager->Decoders()[0]->Order(), 7);
}

} // namespace
