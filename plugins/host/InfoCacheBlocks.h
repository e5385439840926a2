#pragma once
// The information cache's value format: a sequence of blocks, each a 16-bit
// little-endian length followed by that many bytes. The first block is the
// 18-byte header.

#include "plugins/host/contract/AplCommon.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace plugins {

struct CacheHeader {
    std::uint16_t order = 0;
    std::uint16_t state = 0;
    std::uint32_t sizeLow = 0;
    APL_FileTime time{};
    std::uint16_t version = 0;
};
inline constexpr std::size_t kCacheHeaderSize = 18;

void AppendBlock(std::vector<std::uint8_t>& out, std::span<const std::uint8_t> block);
void AppendHeaderBlock(std::vector<std::uint8_t>& out, const CacheHeader& header);
std::optional<CacheHeader> ParseHeaderBlock(std::span<const std::uint8_t> block);

// Builds one block's bytes field by field.
class BlockWriter {
public:
    void Put(const void* data, std::size_t size);
    std::span<const std::uint8_t> Bytes() const { return m_bytes; }

private:
    std::vector<std::uint8_t> m_bytes;
};

// Reads one block's bytes field by field; every read checks the bounds.
class BlockReader {
public:
    explicit BlockReader(std::span<const std::uint8_t> block) : m_block(block) {}
    bool Get(void* data, std::size_t size);
    // A NUL-terminated string that must end within the block.
    std::optional<std::string> GetString();

private:
    std::span<const std::uint8_t> m_block;
    std::size_t m_position = 0;
};

// Walks the blocks of a value; Next is empty when the next block is missing or
// longer than what remains.
class BlockSequence {
public:
    explicit BlockSequence(std::span<const std::uint8_t> bytes) : m_bytes(bytes) {}
    std::optional<std::span<const std::uint8_t>> Next();
    std::span<const std::uint8_t> Rest() const { return m_bytes.subspan(m_position); }

private:
    std::span<const std::uint8_t> m_bytes;
    std::size_t m_position = 0;
};

} // namespace plugins
