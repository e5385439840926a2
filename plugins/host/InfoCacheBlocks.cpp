#include "plugins/host/InfoCacheBlocks.h"

#include <cstring>

namespace plugins {

void AppendBlock(std::vector<std::uint8_t>& out, std::span<const std::uint8_t> block)
{
    const auto length = static_cast<std::uint16_t>(block.size());
    out.push_back(static_cast<std::uint8_t>(length & 0xFF));
    out.push_back(static_cast<std::uint8_t>(length >> 8));
    out.insert(out.end(), block.begin(), block.begin() + length);
}

void AppendHeaderBlock(std::vector<std::uint8_t>& out, const CacheHeader& header)
{
    BlockWriter block;
    block.Put(&header.order, 2);
    block.Put(&header.state, 2);
    block.Put(&header.sizeLow, 4);
    block.Put(&header.time, 8);
    block.Put(&header.version, 2);
    AppendBlock(out, block.Bytes());
}

std::optional<CacheHeader> ParseHeaderBlock(std::span<const std::uint8_t> block)
{
    BlockReader reader(block);
    CacheHeader header;
    if (!reader.Get(&header.order, 2) || !reader.Get(&header.state, 2) || !reader.Get(&header.sizeLow, 4) ||
        !reader.Get(&header.time, 8) || !reader.Get(&header.version, 2))
        return std::nullopt;
    return header;
}

void BlockWriter::Put(const void* data, std::size_t size)
{
    const auto* bytes = static_cast<const std::uint8_t*>(data);
    m_bytes.insert(m_bytes.end(), bytes, bytes + size);
}

bool BlockReader::Get(void* data, std::size_t size)
{
    if (size > m_block.size() - m_position)
        return false;
    if (size)
        std::memcpy(data, m_block.data() + m_position, size);
    m_position += size;
    return true;
}

std::optional<std::string> BlockReader::GetString()
{
    const auto* start = reinterpret_cast<const char*>(m_block.data() + m_position);
    const std::size_t left = m_block.size() - m_position;
    const std::size_t length = strnlen(start, left);
    if (length == left)
        return std::nullopt;
    m_position += length + 1;
    return std::string(start, length);
}

std::optional<std::span<const std::uint8_t>> BlockSequence::Next()
{
    if (m_bytes.size() - m_position < 2)
        return std::nullopt;
    const std::size_t length = m_bytes[m_position] | (static_cast<std::size_t>(m_bytes[m_position + 1]) << 8);
    if (length > m_bytes.size() - m_position - 2)
        return std::nullopt;
    std::span<const std::uint8_t> block = m_bytes.subspan(m_position + 2, length);
    m_position += 2 + length;
    return block;
}

} // namespace plugins
