#include "plugins/host/HostRecordFiller.h"

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <cstring>

namespace plugins {

namespace {

constexpr std::uint32_t kMakerSeed = 0x5A17C3E9u;
constexpr std::size_t kLongestChallenge = 80;

std::atomic<std::uint32_t> g_answerKey{0};

void CopyCut(char* field, std::size_t size, const std::string& text)
{
    const std::size_t length = std::min(text.size(), size - 1);
    std::memcpy(field, text.data(), length);
    field[length] = '\0';
}

} // namespace

std::uint32_t KeyedTextHash(std::string_view text, std::uint32_t key)
{
    const std::size_t n = text.size();
    if (n == 0 || n > kLongestChallenge)
        return 0;
    const auto byte = [&](std::size_t position) { return static_cast<std::uint8_t>(text[position]); };
    std::uint32_t hash = 0;
    std::size_t position = (key + byte(0)) % n;
    for (std::uint32_t visit = 1; visit <= n; ++visit) {
        const std::uint32_t value = byte(position);
        const std::uint32_t mixed = value ^ (value << (position % 24));
        hash += mixed * visit * key;
        position = (position + value + visit + key) % n;
    }
    return hash;
}

std::int32_t HostAnswer(const char* challenge)
{
    if (!challenge)
        return 0;
    return static_cast<std::int32_t>(KeyedTextHash(challenge, g_answerKey.load()));
}

void FillHostRecord(APL_HostRecord& record, const HostRecordSource& source)
{
    auto* bytes = reinterpret_cast<unsigned char*>(&record);
    for (std::size_t i = 4; i < APL_HOST_RECORD_CORE_SIZE; ++i)
        bytes[i] = static_cast<unsigned char>(std::rand() & 0xFF);
    std::memset(record.reserved, 0, sizeof record.reserved);
    g_answerKey.store(KeyedTextHash(source.makerName, kMakerSeed));
    record.hostAnswer = &HostAnswer;
    if (source.callback) {
        record.callbackMarker = APL_CALLBACK_MARKER;
        record.applicationCallback = source.callback;
    }
    CopyCut(record.makerName, sizeof record.makerName, source.makerName);
    CopyCut(record.productName, sizeof record.productName, source.productName);
    record.applicationFlag = source.applicationFlag ? 1 : 0;
    record.quiet = source.quiet ? 1 : 0;
    record.handleExceptions = 0;
    record.ignoreFileExtension = 0;
}

} // namespace plugins
