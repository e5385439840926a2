#include "app/options/OptionRecordList.h"

#include "app/options/OptionCodec.h"

#include <string>

namespace {

bool IsEmpty(const reg::RegValue* value)
{
    return value == nullptr || value->data.empty();
}

} // namespace

OptionRecordList::OptionRecordList(const WCHAR* countName, std::vector<OptionField> fields, std::size_t maxCount,
                                   std::vector<OptionRecord> defaults, std::size_t minCount)
    : m_countName(countName), m_fields(std::move(fields)), m_maxCount(maxCount), m_minCount(minCount),
      m_defaults(std::move(defaults)), m_records(m_defaults)
{
}

std::u16string OptionRecordList::NumberedName(const WCHAR* pattern, std::size_t number)
{
    std::u16string name(pattern);
    const std::size_t at = name.find(u'%');
    const bool twoDigits = name.compare(at, 4, u"%02d") == 0;
    std::string digits = std::to_string(number);
    if (twoDigits && digits.size() < 2)
        digits.insert(0, 1, '0');
    name.replace(at, twoDigits ? 4 : 2, std::u16string(digits.begin(), digits.end()));
    return name;
}

OptionRecordList& OptionRecordList::CountIn(const WCHAR* subKey)
{
    m_countKey = subKey;
    return *this;
}

std::size_t OptionRecordList::StoredCount(OptionKeyFamily& keys) const
{
    const reg::RegValue* count = keys.Of(m_countKey).Find(m_countName);
    if (count == nullptr)
        return m_maxCount + 1;
    const std::optional<OptionValue> value =
        DecodeOption(Field(m_countName, 0).Range(double(m_minCount), double(m_maxCount)), *count);
    return value ? std::size_t(std::get<int>(*value)) : m_maxCount + 1;
}

OptionRecord OptionRecordList::ReadRecord(OptionKeyFamily& keys, std::size_t number) const
{
    OptionRecord record;
    for (const OptionField& field : m_fields) {
        const reg::RegValue* stored = keys.Of(field.subKey).Find(NumberedName(field.name, number));
        std::optional<OptionValue> value = stored ? DecodeOption(field, *stored) : std::nullopt;
        record.push_back(HeldOption(field, value.value_or(field.loadDefault)));
    }
    return record;
}

void OptionRecordList::Load(OptionKeyFamily& keys)
{
    m_records.clear();
    if (m_countName != nullptr) {
        const std::size_t count = StoredCount(keys);
        if (count > m_maxCount)
            m_records = m_defaults;
        for (std::size_t i = 0; i < count && count <= m_maxCount; ++i)
            m_records.push_back(ReadRecord(keys, i));
    } else {
        for (std::size_t i = 0; i < m_maxCount; ++i) {
            const reg::RegValue* first = keys.Of(m_fields[0].subKey).Find(NumberedName(m_fields[0].name, i));
            if (IsEmpty(first))
                break;
            if (DecodeOption(m_fields[0], *first))
                m_records.push_back(ReadRecord(keys, i));
        }
    }
    m_stored = m_records;
}

bool OptionRecordList::Save(OptionKeyFamily& keys)
{
    if (m_stored == m_records)
        return true;
    if (m_countName != nullptr)
        keys.Of(m_countKey).Stage(EncodeOption(m_countName, int(m_records.size())));
    for (std::size_t i = 0; i < m_records.size(); ++i)
        for (std::size_t f = 0; f < m_fields.size(); ++f)
            keys.Of(m_fields[f].subKey)
                .Stage(EncodeOption(NumberedName(m_fields[f].name, i).c_str(),
                                    StoredOption(m_fields[f], m_records[i][f])));
    if (!keys.CommitAll())
        return false;
    // A list without a count ends at its first missing record.
    if (m_countName == nullptr && m_stored)
        for (std::size_t i = m_records.size(); i < m_stored->size(); ++i)
            for (const OptionField& field : m_fields)
                keys.Of(field.subKey).DeleteValue(NumberedName(field.name, i));
    m_stored = m_records;
    return true;
}
