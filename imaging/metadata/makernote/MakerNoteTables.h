#pragma once
// Formatters of maker notes that are tables: a label text per tag and, per
// tag, either a table from the value's first number to a text or the generic
// value text. A value the table lacks gives no row.

#include "imaging/metadata/makernote/MakerNoteDecoder.h"

#include <optional>
#include <span>

namespace metadata {

struct NoteLabel {
    WORD tag;
    UINT text;
};

struct NoteValueText {
    DWORD value;
    UINT text;
};

// A value's text by number, or a literal text when `literal` is set.
struct NoteChoice {
    DWORD value;
    UINT text;
    const char16_t* literal = nullptr;
};

enum class NoteNumber { Word, Dword };

struct NoteValueRule {
    WORD tag;
    NoteNumber number;
    std::span<const NoteValueText> values; // empty: the generic value text
    std::size_t genericLength = 1023;      // characters kept of the generic text
};

class TableMakerNoteFormatter : public MakerNoteFormatter {
public:
    TableMakerNoteFormatter(std::span<const NoteLabel> labels, std::span<const NoteValueRule> rules)
        : m_labels(labels), m_rules(rules)
    {
    }

    void AppendRows(const ExifMetadataItem& entry, const MakerNoteContext& context,
                    MakerNoteRows& rows) const override;

    std::optional<std::u16string> Label(const ExifMetadataItem& entry, const TextModule* module) const;
    std::optional<std::u16string> Text(const ExifMetadataItem& entry, const MakerNoteContext& context) const;

private:
    std::span<const NoteLabel> m_labels;
    std::span<const NoteValueRule> m_rules;
};

// Number `index` of the value read as 16 or 32 bits: small values are held in
// host order, larger ones in the note's order. Nothing past the value's end.
std::optional<DWORD> NoteNumberAt(const ExifMetadataItem& entry, DWORD index, NoteNumber size, int byteOrder);

// The label of a tag in a label table; nullopt when the table has none.
std::optional<std::u16string> NoteLabelText(std::span<const NoteLabel> labels, int tag, const TextModule* module);

// The rule for a tag; null when the rules have none.
const NoteValueRule* FindNoteRule(std::span<const NoteValueRule> rules, int tag);

// The listed text of the entry's first number, read at the rule's size; nullopt
// when the entry is empty or the number is not listed.
std::optional<std::u16string> ListedNoteText(const NoteValueRule& rule, const ExifMetadataItem& entry,
                                             const MakerNoteContext& context);

// The text of the value in a table; nullopt when it is not listed.
std::optional<UINT> LookUpText(std::span<const NoteValueText> table, DWORD value);

// The choice's text for the value; nullopt when it is not listed.
std::optional<std::u16string> ChoiceText(std::span<const NoteChoice> choices, DWORD value, const TextModule* module);

// The generic value text kept to at most `length` characters.
std::u16string GenericNoteText(const ExifMetadataItem& entry, const TextModule* module, std::size_t length);

} // namespace metadata
