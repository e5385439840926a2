#include "app/options/COptionsTemplate.h"

#include "app/options/OptionCodec.h"
#include "app/options/OptionKeyFamily.h"

#include <cassert>

COptionsTemplate::COptionsTemplate(std::u16string keyPath, std::vector<OptionField> fields)
    : m_keyPath(std::move(keyPath)), m_fields(std::move(fields)), m_stored(m_fields.size())
{
    m_values.reserve(m_fields.size());
    for (const OptionField& field : m_fields)
        m_values.push_back(field.loadDefault);
}

void COptionsTemplate::SetValue(std::size_t field, OptionValue value)
{
    assert(value.index() == m_fields[field].loadDefault.index());
    m_values[field] = std::move(value);
}

void COptionsTemplate::Load()
{
    OptionKeyFamily keys(m_keyPath);
    for (std::size_t i = 0; i < m_fields.size(); ++i) {
        const OptionField& field = m_fields[i];
        const reg::RegValue* stored = keys.Of(field.subKey).Find(field.name);
        std::optional<OptionValue> value = stored ? DecodeOption(field, *stored) : field.loadDefault;
        m_values[i] = HeldOption(field, value.value_or(field.loadDefault));
        m_stored[i] = value ? std::optional<OptionValue>(m_values[i]) : std::nullopt;
    }
    for (OptionRecordList* list : m_records)
        list->Load(keys);
    LoadMore(keys.Of(nullptr));
}

bool COptionsTemplate::Save()
{
    BeforeSave();
    OptionKeyFamily keys(m_keyPath);
    std::vector<std::size_t> changed;
    for (std::size_t i = 0; i < m_fields.size(); ++i) {
        const OptionField& field = m_fields[i];
        if (field.written && m_stored[i] != m_values[i]) {
            keys.Of(field.subKey).Stage(EncodeOption(field.name, StoredOption(field, m_values[i])));
            changed.push_back(i);
        }
    }
    if (!keys.CommitAll())
        return false;
    for (const std::size_t i : changed)
        m_stored[i] = m_values[i];
    bool saved = true;
    for (OptionRecordList* list : m_records)
        saved = list->Save(keys) && saved;
    return SaveMore(keys.Of(nullptr)) && saved;
}

bool COptionsTemplate::SaveField(std::size_t field)
{
    OptionKeyFamily keys(m_keyPath);
    keys.Of(m_fields[field].subKey)
        .Stage(EncodeOption(m_fields[field].name, StoredOption(m_fields[field], m_values[field])));
    if (!keys.CommitAll())
        return false;
    m_stored[field] = m_values[field];
    return true;
}

void COptionsTemplate::SetDefaults()
{
    for (std::size_t i = 0; i < m_fields.size(); ++i)
        if (m_fields[i].resetValue)
            m_values[i] = HeldOption(m_fields[i], *m_fields[i].resetValue);
    SetMoreDefaults();
}

void COptionsTemplate::KeepRecords(OptionRecordList& list)
{
    m_records.push_back(&list);
}

void COptionsTemplate::LoadMore(const OptionKey&) {}

void COptionsTemplate::BeforeSave() {}

bool COptionsTemplate::SaveMore(OptionKey&)
{
    return true;
}

void COptionsTemplate::SetMoreDefaults() {}
