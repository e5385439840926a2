#pragma once
// The growable array behind every list of objects in the programs. A table
// either owns its items (and hands each one to its deleter when it is removed
// or when the table dies) or merely refers to items owned elsewhere. The
// stored element P is a plain pointer for ordinary tables or a counted handle
// for entry lists; slots beyond the count hold empty elements.
//
// A full table grows by its step or by half its capacity, whichever is more
// (32, 96, 160, 240, ... slots): small lists stay small, and a folder of a
// hundred thousand pictures is filled in linear time. No locking: a table
// belongs to one thread, or to the lock of the object that holds it.

#include "platform/types/WinTypes.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <type_traits>
#include <utility>

template <class P>
void DeleteTableItem(P item)
{
    if constexpr (std::is_pointer_v<P>)
        delete item;
    // A counted handle releases its reference when its slot is cleared.
}

template <class T, class P = T*>
class Table {
public:
    using Deleter = void (*)(P);
    static constexpr int kInitialCapacity = 32;
    static constexpr int kGrowStep = 64;

    explicit Table(int capacity = kInitialCapacity, Deleter deleter = &DeleteTableItem<P>)
        : m_deleter(deleter)
    {
        Allocate(capacity);
    }

    // Copies of handle tables refer to the same entries and never own them;
    // pointer tables share their items only through an explicit CopyFrom.
    Table(const Table& source)
        requires(!std::is_pointer_v<P>)
        : m_deleter(source.m_deleter)
    {
        Allocate(kInitialCapacity);
        CopyFrom(source);
    }

    Table& operator=(const Table& source)
        requires(!std::is_pointer_v<P>)
    {
        CopyFrom(source);
        return *this;
    }

    virtual ~Table() { DeleteOwnedItems(); }

    int GetCount() const noexcept { return m_count; }
    int GetCapacity() const noexcept { return m_highestIndex + 1; }
    bool IsOwner() const noexcept { return m_owner; }
    void SetOwner(bool owner) noexcept { m_owner = owner; }
    int GetGrowStep() const noexcept { return m_growStep; }
    void SetGrowStep(int step) noexcept { m_growStep = step > 0 ? step : kGrowStep; }

    P* GetData() noexcept { return m_items.get(); }
    const P* GetData() const noexcept { return m_items.get(); }
    P* begin() noexcept { return m_items.get(); }
    P* end() noexcept { return m_items.get() + m_count; }
    const P* begin() const noexcept { return m_items.get(); }
    const P* end() const noexcept { return m_items.get() + m_count; }

    // An empty element when index is outside 0..count-1.
    P GetAt(int index) const { return IsValidIndex(index) ? m_items[index] : P{}; }

    // A null item is not stored. A failed growth throws std::bad_alloc and
    // leaves the table as it was.
    void Append(P item)
    {
        if (!item)
            return;
        if (m_count == GetCapacity())
            Grow();
        m_items[m_count++] = std::move(item);
    }

    // Out-of-range indexes do nothing. The capacity is kept.
    void RemoveAt(int index)
    {
        if (IsValidIndex(index) && m_owner)
            m_deleter(m_items[index]);
        DetachAt(index);
    }

    void DetachAt(int index)
    {
        if (!IsValidIndex(index))
            return;
        std::move(m_items.get() + index + 1, m_items.get() + m_count, m_items.get() + index);
        m_items[--m_count] = P{};
    }

    // Restarts at the initial capacity and grow step; ownership is kept.
    void RemoveAll()
    {
        DeleteOwnedItems();
        m_items.reset();
        m_growStep = kGrowStep;
        Allocate(kInitialCapacity);
    }

    // Afterwards this table refers to the source's items and does not own
    // them; only the source may.
    void CopyFrom(const Table& source)
    {
        if (&source == this)
            return;
        auto items = std::make_unique<P[]>(source.GetCapacity());
        std::copy(source.begin(), source.end(), items.get());
        DeleteOwnedItems();
        m_items = std::move(items);
        m_count = source.m_count;
        m_highestIndex = source.m_highestIndex;
        m_owner = false;
        m_growStep = kGrowStep;
    }

    // Index may be 0..count (count appends); other indexes do nothing.
    void InsertAt(int index, P item)
    {
        if (index < 0 || index > m_count)
            return;
        if (m_count == GetCapacity())
            Grow();
        std::move_backward(m_items.get() + index, m_items.get() + m_count, m_items.get() + m_count + 1);
        m_items[index] = std::move(item);
        ++m_count;
    }

    // Handle tables: replaces the item at index 0..count-1; other indexes do nothing.
    void SetAt(int index, P item)
        requires(!std::is_pointer_v<P>)
    {
        if (IsValidIndex(index))
            m_items[index] = std::move(item);
    }

    // For items that begin with an unsigned 16-bit tag (metadata item lists):
    // adds the item in ascending tag order, after any items with the same tag,
    // and returns its index; -1 for a null item.
    int InsertSorted(P item)
        requires(std::is_pointer_v<P> && std::is_standard_layout_v<T>)
    {
        if (!item)
            return -1;
        Append(item);
        const WORD tag = LeadingTag(item);
        int index = m_count - 1;
        while (index > 0 && tag < LeadingTag(m_items[index - 1])) {
            m_items[index] = m_items[index - 1];
            --index;
        }
        m_items[index] = item;
        return index;
    }

private:
    bool IsValidIndex(int index) const noexcept { return index >= 0 && index < m_count; }

    void Allocate(int capacity)
    {
        capacity = capacity > 0 ? capacity : 0;
        m_items = std::make_unique<P[]>(capacity);
        m_count = 0;
        m_highestIndex = capacity - 1;
    }

    void Grow()
    {
        const int growth = std::max(m_growStep, GetCapacity() / 2);
        auto items = std::make_unique<P[]>(GetCapacity() + growth);
        std::move(begin(), end(), items.get());
        m_items = std::move(items);
        m_highestIndex += growth;
    }

    void DeleteOwnedItems()
    {
        if (!m_owner)
            return;
        for (int i = 0; i < m_count; ++i)
            m_deleter(m_items[i]);
    }

    static WORD LeadingTag(const T* item) noexcept
    {
        WORD tag;
        std::memcpy(&tag, item, sizeof tag);
        return tag;
    }

    std::unique_ptr<P[]> m_items;
    int m_count = 0;
    int m_highestIndex = -1;
    bool m_owner = false;
    int m_growStep = kGrowStep;
    Deleter m_deleter;
};

// The base of the specialised lists (metadata item lists, entry tables,
// encoder lists), which add their own non-virtual operations.
template <class T, class P = T*>
class STable : public Table<T, P> {
public:
    using Table<T, P>::Table;
};
