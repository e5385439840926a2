#pragma once
// One metadata value of a catalogue record: the field it belongs to and its
// text. A new value belongs to no field and holds nothing.

#include "platform/text/CString.h"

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
    MetadataValue() = default;

    // 0 while the value belongs to no field.
    int GetFieldNumber() const noexcept { return m_fieldNumber; }
    void GetDisplayString(CString& text) const;
    // Binds the value to the field and makes the text its content.
    void SetString(const MetadataFieldDef& field, const CString& text);
    void GetTextA(MetadataTextA& record) const;

private:
    int m_fieldNumber = 0;
    bool m_hasText = false;
    CString m_text;
    CStringA m_textA;
};
