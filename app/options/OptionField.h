#pragma once
// One option value as the groups keep it, and the description of a stored
// value: its registry name, the value it takes when it is missing or unusable,
// the value SetDefaults gives it, and what a stored value must be to be taken.
// The kind of a value (32-bit number, text, text list, byte block, real
// number kept as text) is the kind of its load default.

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
};

// A field whose reset value is its load default.
inline OptionField Field(const WCHAR* name, OptionValue value)
{
    OptionField field{name, value, value};
    return field;
}

// A field that SetDefaults leaves alone.
inline OptionField KeptField(const WCHAR* name, OptionValue value)
{
    return OptionField{name, std::move(value), std::nullopt};
}

// A number field read only within [min, max].
inline OptionField RangeField(const WCHAR* name, int value, double min, double max)
{
    OptionField field = Field(name, value);
    field.min = min;
    field.max = max;
    return field;
}
