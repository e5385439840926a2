#pragma once
// One metadata value of a catalogue record: the field it belongs to and its
// content, typed as the field's values are (integer, double, date, text,
// binary, look-up items, text lists, rational). A new value belongs to no
// field and holds nothing.

#include "catalogue/records/DBFieldValue.h"
#include "platform/text/CString.h"

#include <optional>

struct MetadataFieldDef;

// The value as 8-bit (UTF-8) text, for fields that hold short codes such as
// the GPS reference letters. Only type kText carries a text; the pointer stays
// valid while the value is neither changed nor destroyed.
struct MetadataTextA {
    static constexpr int kNone = 0;
    static constexpr int kText = 1;

    const char* text = nullptr;
    int type = kNone;
};

class MetadataValue {
public:
    using Payload = CDBFieldValue::Payload;

    MetadataValue() = default;

    // 0 while the value belongs to no field.
    int GetFieldNumber() const noexcept { return m_fieldNumber; }
    void GetDisplayString(CString& text) const;
    // Binds the value to the field and makes the text its content.
    void SetString(const MetadataFieldDef& field, const CString& text);
    void GetTextA(MetadataTextA& record) const;
    // Binds the value to the field and makes payload its content.
    void SetValue(const MetadataFieldDef& field, Payload payload);
    // Null while the value holds nothing.
    const Payload* GetValue() const noexcept { return m_payload ? &*m_payload : nullptr; }

private:
    int m_fieldNumber = 0;
    std::optional<Payload> m_payload;
    CStringA m_textA;
};
