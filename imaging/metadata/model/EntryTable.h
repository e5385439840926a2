#pragma once
// The working form of an entry or node list: a table that owns its entries and
// keeps them in ascending order of their unsigned key. Shared by the EXIF,
// media, IPTC and own-metadata tables, which differ only in their entry type.
// Entry provides Key(), a deep copy through Entry::ConstructCopy and a `next`
// link used only while the entry is part of a list.

#include <algorithm>
#include <cstddef>
#include <memory>
#include <vector>

namespace metadata {

// The link is declared in a shared base for some entry kinds; every element of
// a list is of the list's own kind.
template <class Entry>
Entry* NextOf(const Entry* entry)
{
    return static_cast<Entry*>(entry->next);
}

// Frees a list whoever built it: entries, values and texts are malloc'd.
template <class Entry>
void FreeEntryList(Entry* list)
{
    while (list != nullptr) {
        Entry* next = NextOf(list);
        delete list;
        list = next;
    }
}

template <class Entry>
class EntryTable {
public:
    EntryTable() = default;
    // Deep copies of every entry of a list, then sorted once.
    explicit EntryTable(const Entry* list)
    {
        for (; list != nullptr; list = NextOf(list))
            m_entries.emplace_back(Entry::ConstructCopy(*list));
        std::stable_sort(m_entries.begin(), m_entries.end(), [](const auto& a, const auto& b) { return Less(*a, *b); });
    }
    EntryTable(const EntryTable&) = delete;
    EntryTable& operator=(const EntryTable&) = delete;
    EntryTable(EntryTable&&) noexcept = default;
    EntryTable& operator=(EntryTable&&) noexcept = default;

    int GetCount() const { return static_cast<int>(m_entries.size()); }
    Entry* GetAt(int i) const { return m_entries[static_cast<std::size_t>(i)].get(); }
    auto begin() const { return m_entries.begin(); }
    auto end() const { return m_entries.end(); }

    // Lands after entries of an equal key, keeping the table sorted.
    int InsertSorted(Entry* entry)
    {
        auto it = std::upper_bound(m_entries.begin(), m_entries.end(), entry,
                                   [](const Entry* e, const auto& other) { return Less(*e, *other); });
        const auto index = it - m_entries.begin();
        m_entries.insert(it, std::unique_ptr<Entry>(entry));
        return static_cast<int>(index);
    }

    void RemoveAt(int i)
    {
        if (i >= 0 && i < GetCount())
            m_entries.erase(m_entries.begin() + i);
    }
    void RemoveAll() { m_entries.clear(); }

    // First entry with the key, in table order.
    Entry* FindItem(decltype(std::declval<Entry>().Key()) key) const
    {
        for (const auto& e : m_entries)
            if (e->Key() == key)
                return e.get();
        return nullptr;
    }

    // A new list of deep copies, highest key first; null for an empty table.
    Entry* ToEntryList() const
    {
        Entry* head = nullptr;
        for (const auto& e : m_entries) {
            Entry* copy = Entry::ConstructCopy(*e);
            copy->next = head;
            head = copy;
        }
        return head;
    }

    // Links the table's own entries in table order; the result is never freed as a list.
    Entry* LinkEntries() const
    {
        for (std::size_t i = 0; i < m_entries.size(); ++i)
            m_entries[i]->next = i + 1 < m_entries.size() ? m_entries[i + 1].get() : nullptr;
        return m_entries.empty() ? nullptr : m_entries.front().get();
    }

private:
    static bool Less(const Entry& a, const Entry& b)
    {
        using Key = std::make_unsigned_t<decltype(a.Key())>;
        return static_cast<Key>(a.Key()) < static_cast<Key>(b.Key());
    }

    std::vector<std::unique_ptr<Entry>> m_entries;
};

} // namespace metadata
