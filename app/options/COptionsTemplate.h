#pragma once
// Base of every option group: the group's registry key and its values,
// described once as a table of fields, from which loading, saving and
// resetting follow.
//
// Load reads every field; a value that is missing, or stored with the wrong
// type, size or range (edited by hand, written by an older version), takes
// its default and leaves the other fields as read. Save writes only the fields
// changed since the last load or save (and those whose stored form was
// unusable), so that two containers over one key never write back each
// other's stale copies; it reports whether the writes reached the store.
//
// A group takes no lock of its own: its holders share the lock of its counted
// handle (RefCountPtrLock) around every access, Load and Save included.

#include "app/options/OptionField.h"
#include "app/options/OptionKey.h"
#include "app/options/OptionRecordList.h"
#include "platform/registry/Registry.h"

#include <string>
#include <vector>

class COptionsTemplate {
public:
    virtual ~COptionsTemplate() = default;
    COptionsTemplate(const COptionsTemplate&) = delete;
    COptionsTemplate& operator=(const COptionsTemplate&) = delete;

    virtual void Load();
    // False when a write failed; the fields stay changed for a later Save.
    virtual bool Save();
    virtual void SetDefaults();
    // Writes the one value now, changed or not.
    bool SaveField(std::size_t field);

    HKEY GetRootKey() const { return HKEY_CURRENT_USER; }
    std::u16string GetKeyPath() const { return m_keyPath; }
    // Groups whose values reach the store only through an explicit Save
    // answer false; the container saves the others when it goes.
    virtual bool SavesWhenClosed() const { return true; }

    const std::vector<OptionField>& Fields() const { return m_fields; }
    const OptionValue& Value(std::size_t field) const { return m_values[field]; }
    // The value must be of the field's kind.
    void SetValue(std::size_t field, OptionValue value);

    int Int(std::size_t field) const { return std::get<int>(m_values[field]); }
    const OptionText& Text(std::size_t field) const { return std::get<OptionText>(m_values[field]); }
    const OptionTexts& Texts(std::size_t field) const { return std::get<OptionTexts>(m_values[field]); }
    const OptionBytes& Bytes(std::size_t field) const { return std::get<OptionBytes>(m_values[field]); }
    double Real(std::size_t field) const { return std::get<double>(m_values[field]); }

protected:
    COptionsTemplate(std::u16string keyPath, std::vector<OptionField> fields);

    // A record list the group keeps, loaded and saved with the fields. The
    // list lives as long as the group.
    void KeepRecords(OptionRecordList& list);

    // What a group keeps beyond its fields and record lists (sub-keys, numbered lists) loads,
    // saves and resets through these, on the group's open key.
    virtual void LoadMore(const OptionKey& key);
    // Runs first in Save, for values a group completes before they are written.
    virtual void BeforeSave();
    // Runs after the fields were written.
    virtual bool SaveMore(OptionKey& key);
    virtual void SetMoreDefaults();

private:
    std::u16string m_keyPath;
    std::vector<OptionField> m_fields;
    std::vector<OptionRecordList*> m_records;
    std::vector<OptionValue> m_values;
    // The value the store holds as far as this group knows; none when the
    // stored value was unusable, so that the next Save mends it.
    std::vector<std::optional<OptionValue>> m_stored;
};
