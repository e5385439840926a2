#include "core/ipc/ChannelIdentity.h"
#include "core/ipc/PayloadRecords.h"
#include "core/ipc/ProcessMessage.h"

#include <gtest/gtest.h>

namespace {

SYSTEMTIME Time(WORD year, WORD month, WORD day, WORD hour, WORD minute, WORD second, WORD ms)
{
    return SYSTEMTIME{year, month, 0, day, hour, minute, second, ms};
}

bool Same(const SYSTEMTIME& a, const SYSTEMTIME& b)
{
    return a.wYear == b.wYear && a.wMonth == b.wMonth && a.wDayOfWeek == b.wDayOfWeek && a.wDay == b.wDay &&
           a.wHour == b.wHour && a.wMinute == b.wMinute && a.wSecond == b.wSecond &&
           a.wMilliseconds == b.wMilliseconds;
}

// One item of 6 bytes ("abcd" after its size) and the terminator.
const std::vector<BYTE> kItemList = {6, 0, 'a', 'b', 'c', 'd', 0, 0};

TEST(ProcessMessageLayout, AnIndexerRequestHasTheFiveLittleEndianWordsThenThePayload)
{
    const ProcessMessage request{kIndexerProgram.number, 14, 0, MakeMessageStamp(Time(2024, 5, 6, 7, 8, 59, 999)),
                                 {0xAA, 0xBB, 0xCC}};
    const std::vector<BYTE> expected = {2, 0, 0, 0,   14, 0, 0, 0,   0, 0, 0, 0,    59,   0,
                                        0xE7, 3,      3,  0, 0, 0,   0xAA, 0xBB, 0xCC};
    EXPECT_EQ(request.Serialize(), expected);

    const auto parsed = ProcessMessage::Parse(expected.data(), expected.size());
    ASSERT_TRUE(parsed);
    EXPECT_EQ(parsed->sender, 2);
    EXPECT_EQ(parsed->code, 14);
    EXPECT_EQ(parsed->stamp, 59 | (999 << 16));
    EXPECT_EQ(parsed->payload, request.payload);
}

TEST(ProcessMessageLayout, AReplyCarriesTheReplierCodeStampAndNoPayload)
{
    const ProcessMessage request{3, 8, 0, 0x01230045, {1, 2, 3}};
    const ProcessMessage reply = request.ReplyFrom(2, kMessageRefused);
    EXPECT_EQ(reply.Serialize(), (std::vector<BYTE>{2, 0, 0, 0, 8, 0, 0, 0, 2, 0, 0, 0, 0x45, 0, 0x23, 0x01, 0, 0, 0, 0}));
}

TEST(ProcessMessageLayout, BlocksThatAreNotExactlyAHeaderAndItsPayloadAreRejected)
{
    struct Case {
        const char* what;
        std::vector<BYTE> block;
    };
    std::vector<BYTE> header = ProcessMessage{2, 1, 0, 0, {}}.Serialize();
    std::vector<BYTE> overLong = ProcessMessage{2, 1, 0, 0, {9, 9}}.Serialize();
    overLong.pop_back();
    std::vector<BYTE> trailing = header;
    trailing.push_back(0);
    std::vector<BYTE> huge = header;
    huge[19] = 0xFF;
    const std::vector<Case> cases = {
        {"19 bytes", std::vector<BYTE>(header.begin(), header.end() - 1)},
        {"payload length beyond the block", overLong},
        {"bytes after the payload", trailing},
        {"length near 4 GiB", huge},
        {"empty", {}},
    };
    for (const auto& c : cases)
        EXPECT_FALSE(ProcessMessage::Parse(c.block.data(), c.block.size())) << c.what;
    EXPECT_TRUE(ProcessMessage::Parse(header.data(), header.size())) << "an empty payload is a message";
}

TEST(ProcessMessageLayout, StampTakesSecondLowAndMillisecondHigh)
{
    EXPECT_EQ(MakeMessageStamp(Time(2020, 1, 1, 0, 0, 0, 0)), 0);
    EXPECT_EQ(MakeMessageStamp(Time(2020, 1, 1, 23, 59, 7, 250)), 7 | (250 << 16));
}

TEST(ChannelPaths, MailboxesAreNamedBySenderThenReceiver)
{
    EXPECT_EQ(BuildChannelKeyPath(kHubRegistryRoot, kIndexerProgram.displayName, kHubProgram.displayName),
              u"Software\\Qel Systems\\VantixCommander Korvane\\90\\VantixIndexer Korvane-VantixCommander Korvane");
}

TEST(FolderRecords, RoundTripWithTheLayoutOnTheWire)
{
    FolderRecord record;
    record.itemList = kItemList;
    record.rescan = 1;
    record.includeSubfolders = 1;
    record.lastWriteTime = Time(2023, 12, 31, 23, 59, 58, 1);
    record.requestTime = Time(2024, 1, 2, 3, 4, 5, 6);
    record.thirdTime = Time(1601, 1, 1, 0, 0, 0, 0);
    const auto bytes = record.Serialize();
    ASSERT_EQ(bytes.size(), kItemList.size() + 56);
    EXPECT_EQ(bytes[8], 1);
    EXPECT_EQ(bytes[12], 1);
    EXPECT_EQ(bytes[16], 2023 & 0xFF);
    EXPECT_EQ(bytes[17], 2023 >> 8);

    const auto parsed = FolderRecord::Parse(bytes.data(), bytes.size());
    ASSERT_TRUE(parsed);
    EXPECT_EQ(parsed->itemList, kItemList);
    EXPECT_EQ(parsed->rescan, 1u);
    EXPECT_EQ(parsed->includeSubfolders, 1u);
    EXPECT_TRUE(Same(parsed->lastWriteTime, record.lastWriteTime));
    EXPECT_TRUE(Same(parsed->requestTime, record.requestTime));
    EXPECT_TRUE(Same(parsed->thirdTime, record.thirdTime));
}

TEST(FolderRecords, MalformedRecordsAreRefused)
{
    struct Case {
        const char* what;
        std::vector<BYTE> itemList;
    };
    const std::vector<Case> cases = {
        {"item runs past the list", {20, 0, 'a', 'b', 0, 0}},
        {"no terminator", {4, 0, 'a', 'b'}},
        {"bytes after the terminator", {0, 0, 7, 7}},
        {"item too short to advance", {1, 0, 0, 0}},
        {"half a terminator", {0}},
    };
    for (const auto& c : cases) {
        FolderRecord record;
        record.itemList = c.itemList;
        const auto bytes = record.Serialize();
        EXPECT_FALSE(FolderRecord::Parse(bytes.data(), bytes.size())) << c.what;
    }
    const std::vector<BYTE> fixedOnly(56, 0);
    EXPECT_FALSE(FolderRecord::Parse(fixedOnly.data(), fixedOnly.size()));
    FolderRecord desktop;
    desktop.itemList = {0, 0};
    const auto bytes = desktop.Serialize();
    EXPECT_TRUE(FolderRecord::Parse(bytes.data(), bytes.size())) << "the empty list names the desktop";
}

TEST(CheckRecords, ExactlyFortyBytesRoundTrip)
{
    CheckRecord record{Time(2024, 2, 29, 1, 2, 3, 4), Time(2024, 3, 1, 0, 0, 0, 0), -5, 70000};
    auto bytes = record.Serialize();
    ASSERT_EQ(bytes.size(), 40u);
    const auto parsed = CheckRecord::Parse(bytes.data(), bytes.size());
    ASSERT_TRUE(parsed);
    EXPECT_TRUE(Same(parsed->requestTime, record.requestTime));
    EXPECT_TRUE(Same(parsed->checkTime, record.checkTime));
    EXPECT_EQ(parsed->firstCount, -5);
    EXPECT_EQ(parsed->secondCount, 70000);
    bytes.push_back(0);
    EXPECT_FALSE(CheckRecord::Parse(bytes.data(), bytes.size()));
    EXPECT_FALSE(CheckRecord::Parse(bytes.data(), 39));
}

} // namespace
