#include "app/options/COptionsTemplate.h"

#include "app/options/OptionCodec.h"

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
    const OptionKey key(m_keyPath);
    for (std::size_t i = 0; i < m_fields.size(); ++i) {
        const OptionField& field = m_fields[i];
        const reg::RegValue* stored = key.Find(field.name);
        std::optional<OptionValue> value = stored ? DecodeOption(field, *stored) : field.loadDefault;
        m_values[i] = HeldOption(field, value.value_or(field.loadDefault));
        m_stored[i] = value ? std::optional<OptionValue>(m_values[i]) : std::nullopt;
    }
    for (const KeptRecords& kept : m_records) {
        if (kept.subKey)
            kept.list->Load(OptionKey(key, kept.subKey));
        else
            kept.list->Load(key);
    }
    LoadMore(key);
}

bool COptionsTemplate::Save()
{
    BeforeSave();
    OptionKey key(m_keyPath);
    std::vector<std::size_t> changed;
    for (std::size_t i = 0; i < m_fields.size(); ++i) {
        if (m_fields[i].written && m_stored[i] != m_values[i]) {
            key.Stage(EncodeOption(m_fields[i].name, StoredOption(m_fields[i], m_values[i])));
            changed.push_back(i);
        }
    }
    if (!key.Commit())
        return false;
    for (const std::size_t i : changed)
        m_stored[i] = m_values[i];
    bool saved = true;
    for (const KeptRecords& kept : m_records) {
        if (kept.subKey) {
            OptionKey subKey(key, kept.subKey);
            saved = kept.list->Save(subKey) && saved;
        } else {
            saved = kept.list->Save(key) && saved;
        }
    }
    return SaveMore(key) && saved;
}

void COptionsTemplate::SetDefaults()
{
    for (std::size_t i = 0; i < m_fields.size(); ++i)
        if (m_fields[i].resetValue)
            m_values[i] = HeldOption(m_fields[i], *m_fields[i].resetValue);
    SetMoreDefaults();
}

void COptionsTemplate::KeepRecords(OptionRecordList& list, const WCHAR* subKey)
{
    m_records.push_back({&list, subKey});
}

void COptionsTemplate::LoadMore(const OptionKey&) {}

void COptionsTemplate::BeforeSave() {}

bool COptionsTemplate::SaveMore(OptionKey&)
{
    return true;
}

void COptionsTemplate::SetMoreDefaults() {}
