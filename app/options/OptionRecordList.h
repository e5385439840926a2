#pragma once
// A list of records kept as numbered values on a group's key (or its sub-keys) ("Column%02dTag",
// "scanner-pidl-%d"): each record's values are described as fields whose names
// are patterns of the record's number. A list either has a count value, or
// ends at the first record whose first value is missing or empty.
//
// A count that is missing gives the default records; a count outside
// [minCount, maxCount] is refused the same way, so that a damaged count never makes
// the list grow without end. A record value that is unusable takes its
// field's default alone, except the first value of a list without a count:
// a record whose first value is unusable is left out. Save writes the list only when it changed.

#include "app/options/OptionField.h"
#include "app/options/OptionKeyFamily.h"

#include <vector>

using OptionRecord = std::vector<OptionValue>;

class OptionRecordList {
public:
    // countName: null for a list that ends at its first missing record.
    // A count below minCount gives the default records too.
    OptionRecordList(const WCHAR* countName, std::vector<OptionField> fields, std::size_t maxCount,
                     std::vector<OptionRecord> defaults = {}, std::size_t minCount = 0);

    // The count lives in this sub-key of the group's key (the record values
    // say their own sub-keys).
    OptionRecordList& CountIn(const WCHAR* subKey);

    void Load(OptionKeyFamily& keys);
    // False when the writes did not reach the store.
    bool Save(OptionKeyFamily& keys);
    void SetDefaults() { m_records = m_defaults; }

    const std::vector<OptionRecord>& Records() const { return m_records; }
    // Every record must have one value per field, each of its field's kind.
    void SetRecords(std::vector<OptionRecord> records) { m_records = std::move(records); }

    // "%d" and "%02d" of the pattern replaced by the number.
    static std::u16string NumberedName(const WCHAR* pattern, std::size_t number);

private:
    std::size_t StoredCount(OptionKeyFamily& keys) const;
    OptionRecord ReadRecord(OptionKeyFamily& keys, std::size_t number) const;

    const WCHAR* m_countName;
    const WCHAR* m_countKey = nullptr;
    std::vector<OptionField> m_fields;
    std::size_t m_maxCount;
    std::size_t m_minCount;
    std::vector<OptionRecord> m_defaults;
    std::vector<OptionRecord> m_records;
    // As the store holds it; none until loaded or saved.
    std::optional<std::vector<OptionRecord>> m_stored;
};
