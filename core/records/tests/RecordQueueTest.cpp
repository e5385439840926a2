#include "core/records/RecordQueue.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <future>
#include <thread>
#include <vector>

namespace {

std::unique_ptr<FieldRecord> Record(BYTE tag)
{
    auto record = std::make_unique<FieldRecord>(1);
    record->SetField(0, ByteBuffer(&tag, 1));
    return record;
}

BYTE Tag(const FieldRecord& record)
{
    return *record.GetField(0).GetData();
}

TEST(RecordQueue, ClosedQueueRefusesRecordsAndTheCallerKeepsThem)
{
    RecordQueue queue;
    auto record = Record(7);
    EXPECT_FALSE(queue.IsOpen());
    EXPECT_FALSE(queue.Put(record));
    ASSERT_NE(record, nullptr) << "a refused record stays with the caller";
    EXPECT_EQ(queue.Get(), nullptr) << "a closed queue never waits";

    EXPECT_TRUE(queue.Open());
    EXPECT_FALSE(queue.Open());
    EXPECT_TRUE(queue.Put(record));
    EXPECT_EQ(record, nullptr);
    EXPECT_EQ(queue.GetCount(), 1u);
}

TEST(RecordQueue, RecordsComeOutOldestFirstAndCloseDropsTheRest)
{
    RecordQueue queue;
    queue.Open();
    for (BYTE tag : {1, 2, 3}) {
        auto record = Record(tag);
        queue.Put(record);
    }
    EXPECT_EQ(Tag(*queue.TryGet()), 1);
    EXPECT_EQ(Tag(*queue.Get()), 2);
    EXPECT_TRUE(queue.Close());
    EXPECT_FALSE(queue.Close());
    EXPECT_TRUE(queue.IsEmpty());
    queue.Open();
    EXPECT_EQ(queue.TryGet(), nullptr) << "records dropped by Close do not come back";
}

TEST(RecordQueue, BlockedConsumerReceivesTheNextRecordPut)
{
    RecordQueue queue;
    queue.Open();
    auto consumer = std::async(std::launch::async, [&] { return queue.Get(); });
    auto record = Record(42);
    ASSERT_TRUE(queue.Put(record));
    auto received = consumer.get();
    ASSERT_NE(received, nullptr);
    EXPECT_EQ(Tag(*received), 42);
}

TEST(RecordQueue, CloseSendsEveryBlockedConsumerAwayEmpty)
{
    RecordQueue queue;
    queue.Open();
    std::atomic<int> returnedEmpty{0};
    std::vector<std::thread> consumers;
    for (int i = 0; i < 4; ++i)
        consumers.emplace_back([&] {
            if (queue.Get() == nullptr)
                ++returnedEmpty;
        });
    queue.Close();
    for (auto& consumer : consumers)
        consumer.join();
    EXPECT_EQ(returnedEmpty, 4);
}

TEST(RecordQueue, EveryRecordReachesExactlyOneOfManyConsumers)
{
    RecordQueue queue;
    queue.Open();
    constexpr int kRecords = 400;
    std::vector<std::atomic<int>> seen(kRecords);
    std::vector<std::thread> consumers;
    for (int i = 0; i < 3; ++i)
        consumers.emplace_back([&] {
            while (auto record = queue.Get()) {
                DWORD index = 0;
                std::memcpy(&index, record->GetField(0).GetData(), sizeof index);
                ++seen[index];
            }
        });
    std::thread producer([&] {
        for (DWORD i = 0; i < kRecords; ++i) {
            auto record = std::make_unique<FieldRecord>(1);
            record->SetField(0, ByteBuffer(&i, sizeof i));
            queue.Put(record);
        }
    });
    producer.join();
    while (!queue.IsEmpty())
        std::this_thread::yield();
    queue.Close();
    for (auto& consumer : consumers)
        consumer.join();
    for (int i = 0; i < kRecords; ++i)
        EXPECT_EQ(seen[i], 1) << "record " << i;
}

} // namespace
