#include "catalogue/data/MetadataValue.h"

#include "catalogue/data/MetadataFieldDefs.h"

void MetadataValue::GetDisplayString(CString& text) const
{
    text = m_text;
}

void MetadataValue::SetString(const MetadataFieldDef& field, const CString& text)
{
    m_fieldNumber = field.number;
    m_text = text;
    // Converted once here, so that the 8-bit accessor hands out a stable pointer.
    m_textA = CStringA(text);
    m_hasText = true;
}

void MetadataValue::GetTextA(MetadataTextA& record) const
{
    record.text = m_hasText ? m_textA.GetString() : nullptr;
    record.type = m_hasText ? MetadataTextA::kText : MetadataTextA::kNone;
}
