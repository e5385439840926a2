#pragma once
// A set of entry identifiers, for collecting each entry of several lists once.

#include <unordered_set>

class CUniqueIDSet {
public:
    bool Contains(int id) const { return m_ids.count(id) != 0; }
    // Adding an identifier that is present changes nothing.
    void Add(int id) { m_ids.insert(id); }

private:
    std::unordered_set<int> m_ids;
};
