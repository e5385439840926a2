#pragma once
// One option value as the groups keep it, and the description of a stored
// value: its registry name, the value it takes when it is missing or unusable,
// the value SetDefaults gives it, and what a stored value must be to be taken.
// The kind of a value (32-bit number, text, text list, byte block, real
// number kept as text) is the kind of its load default.
//
// Descriptions read as a chain: Field(u"Name", 1).Range(0, 3).Kept().

#include "platform/types/WinTypes.h"

#include <limits>
#include <optional>
#include <string>
#include <variant>
#include <vector>

using OptionText = std::u16string;
using OptionTexts = std::vector<std::u16string>;
using OptionBytes = std::vector<BYTE>;
using OptionValue = std::variant<int, OptionText, OptionTexts, OptionBytes, double>;

struct OptionField {
    enum class Screen : char { None, X, Y };

    const WCHAR* name;
    OptionValue loadDefault;
    // Nothing: SetDefaults leaves the value as it is.
    std::optional<OptionValue> resetValue;
    // Numbers outside [min, max] read as the load default.
    double min = std::numeric_limits<double>::lowest();
    double max = std::numeric_limits<double>::max();
    // Byte blocks: the whole block is refused unless this accepts it.
    bool (*accepts)(const OptionBytes& block) = nullptr;
    // False for values the program reads but never writes.
    bool written = true;
    // Screen lengths: stored in 96-DPI units, held in screen pixels; the
    // defaults are in 96-DPI units.
    Screen screen = Screen::None;
    // Kept in this sub-key of the group's key rather than in the key itself.
    const WCHAR* subKey = nullptr;

    OptionField Range(double low, double high) const;
    OptionField Kept() const;
    OptionField ResetTo(OptionValue value) const;
    OptionField OnScreen(Screen axis) const;
    OptionField Checked(bool (*check)(const OptionBytes& block)) const;
    OptionField ReadOnly() const;
    OptionField In(const WCHAR* key) const;
};

// A field whose reset value is its load default.
inline OptionField Field(const WCHAR* name, OptionValue value)
{
    OptionField field{name, value, value};
    return field;
}

inline OptionField OptionField::Range(double low, double high) const
{
    OptionField field = *this;
    field.min = low;
    field.max = high;
    return field;
}

inline OptionField OptionField::Kept() const
{
    OptionField field = *this;
    field.resetValue.reset();
    return field;
}

inline OptionField OptionField::ResetTo(OptionValue value) const
{
    OptionField field = *this;
    field.resetValue = std::move(value);
    return field;
}

inline OptionField OptionField::OnScreen(Screen axis) const
{
    OptionField field = *this;
    field.screen = axis;
    return field;
}

inline OptionField OptionField::Checked(bool (*check)(const OptionBytes& block)) const
{
    OptionField field = *this;
    field.accepts = check;
    return field;
}

inline OptionField OptionField::ReadOnly() const
{
    OptionField field = *this;
    field.written = false;
    return field;
}

inline OptionField OptionField::In(const WCHAR* key) const
{
    OptionField field = *this;
    field.subKey = key;
    return field;
}
