#include "catalogue/data/MetadataValue.h"

#include "catalogue/data/MetadataFieldDefs.h"

#include <type_traits>

void MetadataValue::GetDisplayString(CString& text) const
{
    text.Empty();
    if (!m_payload)
        return;
    std::visit(
        [&](const auto& value) {
            using Value = std::decay_t<decltype(value)>;
            if constexpr (std::is_same_v<Value, CString>)
                text = value;
            else if constexpr (std::is_same_v<Value, LONGLONG>)
                text.Format(u"%lld", value);
            else if constexpr (std::is_same_v<Value, double>)
                text.Format(u"%g", value);
        },
        *m_payload);
}

void MetadataValue::SetString(const MetadataFieldDef& field, const CString& text)
{
    SetValue(field, text);
}

void MetadataValue::SetValue(const MetadataFieldDef& field, Payload payload)
{
    m_fieldNumber = field.number;
    m_payload = std::move(payload);
    // Converted once here, so that the 8-bit accessor hands out a stable pointer.
    const CString* text = std::get_if<CString>(&*m_payload);
    m_textA = text != nullptr ? CStringA(*text) : CStringA();
}

void MetadataValue::GetTextA(MetadataTextA& record) const
{
    const bool hasText = m_payload && std::holds_alternative<CString>(*m_payload);
    record.text = hasText ? m_textA.GetString() : nullptr;
    record.type = hasText ? MetadataTextA::kText : MetadataTextA::kNone;
}
