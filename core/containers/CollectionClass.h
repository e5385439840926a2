#pragma once
// Keyed record collections: the result sets of catalogue queries. Records
// are kept in arrival order and looked up by key; an owning collection
// deletes its records when it is cleared or destroyed.

#include "platform/types/WinTypes.h"

#include <map>
#include <vector>

template <class K, class T>
class CollectionClassBase {
public:
    CollectionClassBase(bool owner, bool allowDuplicates) : m_owner(owner), m_allowDuplicates(allowDuplicates) {}
    CollectionClassBase(const CollectionClassBase&) = delete;
    CollectionClassBase& operator=(const CollectionClassBase&) = delete;
    virtual ~CollectionClassBase() { Clear(); }

    // Without duplicates, a key already holding a record is refused and
    // nothing changes. With them, every record is kept in arrival order and
    // the key finds the latest.
    virtual bool Add(const K& key, T* record)
    {
        auto found = m_byKey.find(key);
        if (found != m_byKey.end() && found->second != nullptr && !m_allowDuplicates)
            return false;
        m_records.push_back(record);
        m_byKey[key] = record;
        return true;
    }

    void Clear()
    {
        if (m_owner) {
            for (T* record : m_records)
                delete record;
        }
        m_records.clear();
        m_byKey.clear();
    }

    // Null when no record has that key.
    T* Lookup(const K& key) const
    {
        auto found = m_byKey.find(key);
        return found == m_byKey.end() ? nullptr : found->second;
    }

    const std::vector<T*>& GetRecords() const noexcept { return m_records; }
    int GetCount() const noexcept { return static_cast<int>(m_records.size()); }

private:
    std::map<K, T*> m_byKey;
    std::vector<T*> m_records;
    bool m_owner;
    bool m_allowDuplicates;
};

// Records keyed by their 64-bit record identifier; owning, one record a key.
template <class T>
class CollectionClass : public CollectionClassBase<LONGLONG, T> {
public:
    CollectionClass() : CollectionClassBase<LONGLONG, T>(true, false) {}
};
