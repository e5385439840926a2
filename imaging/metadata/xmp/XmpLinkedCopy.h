#pragma once
// A linked entry list being built for an encoder, with a key index over it.
// The first item of a key stays indexed; the list frees what it still owns.

#include "imaging/metadata/model/EntryTable.h"

#include <map>

namespace metadata {

template <class Entry, class Key>
class LinkedCopy {
public:
    LinkedCopy() = default;
    ~LinkedCopy() { FreeEntryList(m_head); }
    LinkedCopy(const LinkedCopy&) = delete;
    LinkedCopy& operator=(const LinkedCopy&) = delete;

    Entry* Find(Key key) const
    {
        const auto it = m_index.find(key);
        return it == m_index.end() ? nullptr : it->second;
    }
    Entry* Head() const { return m_head; }
    bool Empty() const { return m_head == nullptr; }

    // New items go in front, as the save path has always built its lists.
    void AddFront(Entry* entry)
    {
        m_index.emplace(KeyOf(*entry), entry);
        entry->next = m_head;
        m_head = entry;
    }
    void AddBack(Entry* entry)
    {
        m_index.emplace(KeyOf(*entry), entry);
        entry->next = nullptr;
        if (m_head == nullptr) {
            m_head = entry;
            return;
        }
        Entry* last = m_head;
        while (NextOf(last) != nullptr)
            last = NextOf(last);
        last->next = entry;
    }
    void Remove(Entry* entry)
    {
        Entry* previous = nullptr;
        for (Entry* e = m_head; e != nullptr; previous = e, e = NextOf(e)) {
            if (e != entry)
                continue;
            if (previous != nullptr)
                previous->next = e->next;
            else
                m_head = NextOf(e);
            if (Find(KeyOf(*e)) == e)
                m_index.erase(KeyOf(*e));
            delete e;
            return;
        }
    }
    // Hands the list over; the copy is empty afterwards.
    Entry* Release()
    {
        Entry* head = m_head;
        m_head = nullptr;
        m_index.clear();
        return head;
    }

private:
    static Key KeyOf(const Entry& e) { return static_cast<Key>(e.Key()); }

    Entry* m_head = nullptr;
    std::map<Key, Entry*> m_index;
};

} // namespace metadata
