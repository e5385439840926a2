#include "plugins/host/PlugInInfo.h"

#include "plugins/host/InfoCacheBlocks.h"

#include <algorithm>
#include <cstring>
#include <strings.h>

namespace plugins {

namespace {

// A module's extension list ends within this many bytes, or it is cut there.
constexpr std::size_t kExtensionListLimit = 256;

std::vector<std::string> ReadExtensionList(const char* list)
{
    std::vector<std::string> extensions;
    if (!list)
        return extensions;
    std::size_t used = 0;
    while (*list && used < kExtensionListLimit) {
        const std::size_t length = strnlen(list, kExtensionListLimit - used);
        extensions.emplace_back(list, length);
        used += length + 1;
        list += length + 1;
    }
    return extensions;
}

std::size_t RawRecordSize(RecordStyle style)
{
    switch (style) {
    case RecordStyle::Encoder68: return sizeof(IEP_FormatInfo);
    case RecordStyle::Camera52: return APL_CAMERA_RECORD_SIZE;
    case RecordStyle::Command276: return APL_COMMAND_RECORD_SIZE;
    default: return 0;
    }
}

std::vector<std::uint8_t> CopyRawRecord(RecordStyle style, const std::uint8_t* record)
{
    std::vector<std::uint8_t> copy(RawRecordSize(style), 0);
    std::size_t length = copy.size();
    if (style == RecordStyle::Command276 && !(record[0] & 1))
        length = APL_COMMAND_RECORD_SHORT_SIZE;
    std::memcpy(copy.data(), record, length);
    return copy;
}

void AppendFormatBlock(const FormatRecord& format, bool withKinds, std::vector<std::uint8_t>& out)
{
    BlockWriter block;
    const IDP_FormatInfo& r = format.record;
    block.Put(&r.capabilities, 4);
    block.Put(&r.formatId, 4);
    block.Put(r.description, 40);
    block.Put(r.shortName, 8);
    for (const std::string& extension : format.extensions)
        block.Put(extension.c_str(), extension.size() + 1);
    block.Put("", 1);
    block.Put(r.extra, 8);
    block.Put(&r.colour, 4);
    block.Put(&r.value76, 4);
    block.Put(format.text.c_str(), format.text.size() + 1);
    if (withKinds) {
        const auto count = static_cast<std::uint32_t>(format.kinds.size());
        block.Put(&count, 4);
        block.Put(format.kinds.data(), format.kinds.size() * sizeof(APL_Guid));
    }
    AppendBlock(out, block.Bytes());
}

std::optional<FormatRecord> ParseFormatBlock(std::span<const std::uint8_t> block, bool withKinds)
{
    BlockReader reader(block);
    FormatRecord format;
    IDP_FormatInfo& r = format.record;
    if (!reader.Get(&r.capabilities, 4) || !reader.Get(&r.formatId, 4) || !reader.Get(r.description, 40) ||
        !reader.Get(r.shortName, 8))
        return std::nullopt;
    for (;;) {
        std::optional<std::string> extension = reader.GetString();
        if (!extension)
            return std::nullopt;
        if (extension->empty())
            break;
        format.extensions.push_back(std::move(*extension));
    }
    std::optional<std::string> text;
    if (!reader.Get(r.extra, 8) || !reader.Get(&r.colour, 4) || !reader.Get(&r.value76, 4) ||
        !(text = reader.GetString()))
        return std::nullopt;
    format.text = std::move(*text);
    if (withKinds) {
        std::int32_t count = 0;
        if (!reader.Get(&count, 4))
            return std::nullopt;
        if (count > 0) {
            format.kinds.resize(static_cast<std::size_t>(count));
            if (!reader.Get(format.kinds.data(), format.kinds.size() * sizeof(APL_Guid)))
                return std::nullopt;
        }
    }
    return format;
}

} // namespace

bool FormatRecord::ListsExtension(std::string_view extension) const
{
    return std::any_of(extensions.begin(), extensions.end(), [&](const std::string& listed) {
        return listed.size() == extension.size() &&
               strncasecmp(listed.data(), extension.data(), extension.size()) == 0;
    });
}

std::size_t PlugInInfo::HeadSize() const
{
    return m_kind.style == RecordStyle::Pane ? 64 : 56;
}

std::unique_ptr<PlugInInfo> PlugInInfo::CopyFromModule(const PlugInKind& kind, const void* record)
{
    if (!record)
        return nullptr;
    std::unique_ptr<PlugInInfo> info(new PlugInInfo(kind));
    std::memcpy(info->m_head.data(), record, info->HeadSize());
    if (kind.style == RecordStyle::Pane) {
        const auto* pane = static_cast<const APL_PaneInfo*>(record);
        const std::uint32_t size = sizeof(APL_PaneInfo);
        std::memcpy(info->m_head.data(), &size, 4);
        for (std::int32_t i = 0; i < pane->paneCount && pane->panes; ++i) {
            const auto* bytes = static_cast<const std::uint8_t*>(pane->panes[i]);
            std::uint32_t length = 0;
            std::memcpy(&length, bytes, 4);
            info->m_raw.emplace_back(bytes, bytes + std::max<std::uint32_t>(length, 4));
        }
        info->SetRecordCount(info->m_raw.size());
        return info;
    }
    const auto* head = static_cast<const APL_PlugInInfo*>(record);
    for (std::int32_t i = 0; i < head->recordCount && head->records; ++i) {
        if (kind.style == RecordStyle::Format88) {
            const IDP_FormatInfo& source = static_cast<const IDP_FormatInfo*>(head->records)[i];
            FormatRecord format;
            format.record = source;
            format.extensions = ReadExtensionList(source.extensions);
            format.text = source.text ? source.text : "";
            info->m_formats.push_back(std::move(format));
        } else {
            const std::size_t size = RawRecordSize(kind.style);
            info->m_raw.push_back(
                CopyRawRecord(kind.style, static_cast<const std::uint8_t*>(head->records) + i * size));
        }
    }
    info->SetRecordCount(info->m_formats.size() + info->m_raw.size());
    info->LinkFormatPointers();
    return info;
}

void PlugInInfo::SetRecordCount(std::size_t count)
{
    const auto value = static_cast<std::int32_t>(count);
    std::memcpy(m_head.data() + (m_kind.style == RecordStyle::Pane ? 56 : 52), &value, 4);
}

void PlugInInfo::LinkFormatPointers()
{
    // The copied record's pointers must never point back into the module.
    for (FormatRecord& format : m_formats) {
        format.record.extensions = nullptr;
        format.record.text = format.text.empty() ? nullptr : format.text.c_str();
        format.record.description[sizeof format.record.description - 1] = 0;
        format.record.shortName[sizeof format.record.shortName - 1] = 0;
    }
    m_head[8 + 39 + (m_kind.style == RecordStyle::Pane ? 4 : 0)] = 0;
}

void PlugInInfo::AppendBlocks(std::vector<std::uint8_t>& out) const
{
    AppendBlock(out, std::span(m_head.data(), HeadSize()));
    const bool withKinds = m_kind.bit == APL_KIND_DECODER;
    for (const FormatRecord& format : m_formats)
        AppendFormatBlock(format, withKinds, out);
    for (const auto& raw : m_raw)
        AppendBlock(out, raw);
}

std::unique_ptr<PlugInInfo> PlugInInfo::ParseBlocks(const PlugInKind& kind, std::span<const std::uint8_t> blocks)
{
    std::unique_ptr<PlugInInfo> info(new PlugInInfo(kind));
    BlockSequence sequence(blocks);
    std::optional<std::span<const std::uint8_t>> head = sequence.Next();
    if (!head)
        return nullptr;
    std::memcpy(info->m_head.data(), head->data(), std::min(head->size(), info->HeadSize()));
    const std::int32_t count = static_cast<std::int32_t>(info->RecordCount());
    for (std::int32_t i = 0; i < count; ++i) {
        std::optional<std::span<const std::uint8_t>> block = sequence.Next();
        if (!block)
            return nullptr;
        if (kind.style == RecordStyle::Format88) {
            std::optional<FormatRecord> format = ParseFormatBlock(*block, kind.bit == APL_KIND_DECODER);
            if (!format)
                return nullptr;
            info->m_formats.push_back(std::move(*format));
        } else if (kind.style == RecordStyle::Pane) {
            info->m_raw.emplace_back(block->begin(), block->end());
        } else {
            std::vector<std::uint8_t> raw(RawRecordSize(kind.style), 0);
            std::memcpy(raw.data(), block->data(), std::min(raw.size(), block->size()));
            info->m_raw.push_back(std::move(raw));
        }
    }
    info->LinkFormatPointers();
    return info;
}

std::string PlugInInfo::Name() const
{
    const char* name = reinterpret_cast<const char*>(m_head.data()) + (m_kind.style == RecordStyle::Pane ? 12 : 8);
    return std::string(name, strnlen(name, 40));
}

std::uint32_t PlugInInfo::Flags() const
{
    std::uint32_t flags = 0;
    std::memcpy(&flags, m_head.data() + (m_kind.style == RecordStyle::Pane ? 4 : 0), 4);
    return flags;
}

std::int32_t PlugInInfo::IconIndex() const
{
    std::int32_t index = 0;
    std::memcpy(&index, m_head.data() + (m_kind.style == RecordStyle::Pane ? 52 : 48), 4);
    return index;
}

std::size_t PlugInInfo::RecordCount() const
{
    std::int32_t count = 0;
    std::memcpy(&count, m_head.data() + (m_kind.style == RecordStyle::Pane ? 56 : 52), 4);
    return count > 0 ? static_cast<std::size_t>(count) : 0;
}

std::optional<IEP_FormatInfo> PlugInInfo::EncoderFormat(std::size_t index) const
{
    if (m_kind.style != RecordStyle::Encoder68 || index >= m_raw.size())
        return std::nullopt;
    IEP_FormatInfo format;
    std::memcpy(&format, m_raw[index].data(), sizeof format);
    format.extension[sizeof format.extension - 1] = 0;
    return format;
}

} // namespace plugins
