#pragma once
// The core library's linked lists of small values: PtrList holds pointers
// (thread records, queued requests, observers), IdList holds 64-bit thread ids.
// Values go in at the tail and come out at the head; Remove unlinks the first
// node holding a value. The list owns its nodes, never what a pointer points
// to, and has no lock of its own: its owner protects it.

#include "platform/types/WinTypes.h"

#include <algorithm>
#include <list>
#include <new>
#include <optional>

template <class V>
class ValueList {
public:
    // False when the node could not be allocated; the list is then unchanged.
    bool PushBack(V value)
    {
        try {
            m_nodes.push_back(value);
            return true;
        } catch (const std::bad_alloc&) {
            return false;
        }
    }

    std::optional<V> PopFront()
    {
        if (m_nodes.empty())
            return std::nullopt;
        V value = m_nodes.front();
        m_nodes.pop_front();
        return value;
    }

    std::optional<V> PopBack()
    {
        if (m_nodes.empty())
            return std::nullopt;
        V value = m_nodes.back();
        m_nodes.pop_back();
        return value;
    }

    bool Remove(V value)
    {
        const auto found = std::find(m_nodes.begin(), m_nodes.end(), value);
        if (found == m_nodes.end())
            return false;
        m_nodes.erase(found);
        return true;
    }

    bool Contains(V value) const { return std::find(m_nodes.begin(), m_nodes.end(), value) != m_nodes.end(); }
    DWORD GetCount() const noexcept { return static_cast<DWORD>(m_nodes.size()); }
    bool IsEmpty() const noexcept { return m_nodes.empty(); }
    void Clear() noexcept { m_nodes.clear(); }

    auto begin() const noexcept { return m_nodes.begin(); }
    auto end() const noexcept { return m_nodes.end(); }

private:
    std::list<V> m_nodes;
};

template <class T>
using PtrList = ValueList<T*>;
using IdList = ValueList<ULONGLONG>;
