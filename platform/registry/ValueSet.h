#pragma once
// The values of one key as they sit in its values file: typed byte strings with
// names found whatever their case, kept in the order they were first written.
// Encode and Decode give the file's bytes: a small header, the entries and a
// CRC-32 over everything before it, so that a damaged file is recognised and
// never half-read.

#include "platform/types/WinTypes.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace reg {

struct RegValue {
    std::u16string name;
    DWORD type = 0;
    std::vector<BYTE> data;
};

class ValueSet {
public:
    const RegValue* Find(std::u16string_view name) const;
    // A value that exists keeps its place and the case of its name.
    void Set(std::u16string_view name, DWORD type, const BYTE* data, std::size_t size);
    bool Remove(std::u16string_view name);
    void Clear() { m_values.clear(); }

    const std::vector<RegValue>& Values() const { return m_values; }

    std::vector<BYTE> Encode() const;
    // Nothing when the bytes are not a complete, intact values file.
    static std::optional<ValueSet> Decode(const BYTE* bytes, std::size_t size);

private:
    // Index of the value, or the number of values when there is none.
    std::size_t Locate(std::u16string_view name) const;

    std::vector<RegValue> m_values;
};

} // namespace reg
