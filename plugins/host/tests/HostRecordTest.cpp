#include "plugins/host/HostRecordFiller.h"
#include "plugins/host/tests/PlugInTestFolder.h"

#include <cstring>

namespace {

using plugintest::PlugInTestFolder;

bool AlwaysTrue() { return true; }

TEST(HostRecord, TextsAreCutAndTheMarkerGuardsTheCallback)
{
    APL_HostRecord record;
    plugins::FillHostRecord(record, {"Qel Systems", "Twenty characters!!!", false, true, &AlwaysTrue});
    EXPECT_STREQ(record.makerName, "Qel Systems");
    EXPECT_STREQ(record.productName, "Twenty characte");
    // Packed fields are read by value: a reference to them would be misaligned.
    const std::uint64_t marker = record.callbackMarker;
    const APL_ApplicationCallback callback = record.applicationCallback;
    EXPECT_EQ(marker, APL_CALLBACK_MARKER);
    EXPECT_EQ(callback, &AlwaysTrue);
    EXPECT_EQ(record.quiet, 1);
    const uint8_t zero[8] = {};
    EXPECT_EQ(std::memcmp(record.reserved, zero, 8), 0);

    // Without a callback the marker field holds whatever the filler left there,
    // which is never the marker in both halves.
    plugins::FillHostRecord(record, {"Qel Systems", "P", false, false, nullptr});
    const std::uint64_t noMarker = record.callbackMarker;
    EXPECT_NE(noMarker, uint64_t{APL_CALLBACK_MARKER});
}

TEST(HostRecord, AnswersAreZeroOutsideOneToEightyBytes)
{
    EXPECT_EQ(plugins::KeyedTextHash("", 12345), 0u);
    EXPECT_EQ(plugins::KeyedTextHash(std::string(81, 'x'), 12345), 0u);
    EXPECT_NE(plugins::KeyedTextHash(std::string(80, 'x'), 12345), 0u);
    // The answer depends on the text and on the key.
    EXPECT_NE(plugins::KeyedTextHash("challenge", 1), plugins::KeyedTextHash("challengf", 1));
    EXPECT_NE(plugins::KeyedTextHash("challenge", 1), plugins::KeyedTextHash("challenge", 2));
}

class HostRecordInModule : public PlugInTestFolder {};

TEST_F(HostRecordInModule, AModuleReadsEveryFieldAtItsOffset)
{
    const std::string path = Install("fixdec");
    m_appInfo.productName = "A product of twenty";
    m_appInfo.quiet = true;
    auto manager = StartManager(false);
    manager->SetHandleExceptions(true);
    manager->RegisterPlugInFile(0xFFFFFFFFu, path);
    ASSERT_EQ(manager->PreloadPlugIn("fixdec.apl"), 0);
    using Get = const APL_HostRecord* (*)();
    const auto get = reinterpret_cast<Get>(FixtureSymbol(path, "Fixture_HostRecord"));
    ASSERT_NE(get, nullptr);
    const auto* bytes = reinterpret_cast<const unsigned char*>(get());
    EXPECT_STREQ(reinterpret_cast<const char*>(bytes + 4), "Qel Systems");
    EXPECT_STREQ(reinterpret_cast<const char*>(bytes + 44), "A product of tw");
    EXPECT_EQ(bytes[84], 1); // handle exceptions
    EXPECT_EQ(bytes[85], 0); // ignore file extension
    EXPECT_EQ(bytes[86], 1); // quiet
    APL_HostAnswer answer = nullptr;
    std::memcpy(&answer, bytes + 76, sizeof answer);
    EXPECT_EQ(answer(""), 0);
    EXPECT_EQ(answer("hello"), plugins::HostAnswer("hello"));
}

} // namespace
