#include "imaging/metadata/makernote/MakerNoteTables.h"

#include "imaging/metadata/exif/ExifValueText.h"

#include <algorithm>
#include <cstring>

namespace metadata {

std::optional<DWORD> NoteNumberAt(const ExifMetadataItem& entry, DWORD index, NoteNumber size, int byteOrder)
{
    const std::uint64_t width = size == NoteNumber::Word ? 2 : 4;
    const BYTE* bytes = entry.Bytes();
    if (bytes == nullptr || (std::uint64_t(index) + 1) * width > entry.ValueSize())
        return std::nullopt;
    const BYTE* p = bytes + index * width;
    if (entry.IsInline()) {
        if (width == 2) {
            WORD v;
            std::memcpy(&v, p, 2);
            return v;
        }
        DWORD v;
        std::memcpy(&v, p, 4);
        return v;
    }
    DWORD v = 0;
    for (std::uint64_t i = 0; i < width; ++i) {
        const BYTE b = byteOrder == BIG_ENDIAN_ORDER ? p[i] : p[width - 1 - i];
        v = (v << 8) | b;
    }
    return v;
}

std::optional<UINT> LookUpText(std::span<const NoteValueText> table, DWORD value)
{
    const auto it = std::find_if(table.begin(), table.end(), [value](const NoteValueText& t) { return t.value == value; });
    return it == table.end() ? std::nullopt : std::optional<UINT>(it->text);
}

std::optional<std::u16string> ChoiceText(std::span<const NoteChoice> choices, DWORD value, const TextModule* module)
{
    const auto it = std::find_if(choices.begin(), choices.end(), [value](const NoteChoice& c) { return c.value == value; });
    if (it == choices.end())
        return std::nullopt;
    return it->literal != nullptr ? std::u16string(it->literal) : LoadResourceText(module, it->text);
}

std::u16string GenericNoteText(const ExifMetadataItem& entry, const TextModule* module, std::size_t length)
{
    std::u16string text;
    FormatExifValue(entry, text, 1024, module);
    if (text.size() > length)
        text.resize(length);
    return text;
}

std::optional<std::u16string> NoteLabelText(std::span<const NoteLabel> labels, int tag, const TextModule* module)
{
    const auto it = std::find_if(labels.begin(), labels.end(), [tag](const NoteLabel& l) { return l.tag == tag; });
    if (it == labels.end())
        return std::nullopt;
    return LoadResourceText(module, it->text);
}

const NoteValueRule* FindNoteRule(std::span<const NoteValueRule> rules, int tag)
{
    const auto rule = std::find_if(rules.begin(), rules.end(), [&](const NoteValueRule& r) { return r.tag == tag; });
    return rule == rules.end() ? nullptr : &*rule;
}

std::optional<std::u16string> ListedNoteText(const NoteValueRule& rule, const ExifMetadataItem& entry,
                                             const MakerNoteContext& context)
{
    const auto value = entry.count > 0 ? NoteNumberAt(entry, 0, rule.number, context.byteOrder) : std::nullopt;
    const auto text = value ? LookUpText(rule.values, *value) : std::nullopt;
    if (!text)
        return std::nullopt;
    return LoadResourceText(context.module, *text);
}

std::optional<std::u16string> TableMakerNoteFormatter::Label(const ExifMetadataItem& entry,
                                                             const TextModule* module) const
{
    return NoteLabelText(m_labels, entry.tag, module);
}

std::optional<std::u16string> TableMakerNoteFormatter::Text(const ExifMetadataItem& entry,
                                                            const MakerNoteContext& context) const
{
    const NoteValueRule* rule = FindNoteRule(m_rules, entry.tag);
    if (rule == nullptr)
        return GenericNoteText(entry, context.module, 1023);
    if (rule->values.empty())
        return GenericNoteText(entry, context.module, rule->genericLength);
    return ListedNoteText(*rule, entry, context);
}

void TableMakerNoteFormatter::AppendRows(const ExifMetadataItem& entry, const MakerNoteContext& context,
                                         MakerNoteRows& rows) const
{
    auto label = Label(entry, context.module);
    if (!label)
        return;
    if (auto text = Text(entry, context))
        rows.Append(std::move(*label), std::move(*text));
}

} // namespace metadata
