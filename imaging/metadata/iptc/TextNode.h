#pragma once
// One node of an IPTC or own-metadata list: a key and one or more UTF-8 texts.
// The 24-byte layout is shared with plug-ins; texts, arrays and nodes are
// malloc'd so either side can free them.

#include "platform/types/WinTypes.h"

#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

namespace metadata {

class TextNode {
public:
    TextNode() = default;
    explicit TextNode(LONG key) : key(key) {}
    ~TextNode() { ClearValues(); }
    TextNode(const TextNode& other) : key(other.key) { SetValues(other.Values()); }
    TextNode& operator=(const TextNode& other);

    static void* operator new(std::size_t n);
    static void operator delete(void* p) noexcept;

    LONG Key() const { return key; }
    std::vector<std::string_view> Values() const;
    // Replaces the values by copies of the given texts (none: no value).
    void SetValues(const std::vector<std::string_view>& texts);
    void SetValue(std::string_view text) { SetValues({text}); }
    void ClearValues();

    // The plug-in layout: every field is part of the contract.
    LONG key = 0;
    LONG count = 0;
    void* value = nullptr;
    TextNode* next = nullptr;
};

static_assert(sizeof(TextNode) == 24);


// Values joined with ","; a value (with its separator) is added only while it
// stays below the capacity less the reserve, and later shorter values may still fit.
template <class String>
String JoinTexts(const std::vector<String>& values, std::size_t capacity, std::size_t reserve)
{
    String out;
    for (const String& v : values) {
        const std::size_t needed = v.size() + (out.empty() ? 0 : 1);
        if (out.size() + needed + reserve >= capacity)
            continue;
        if (!out.empty())
            out += ',';
        out += v;
    }
    return out;
}

} // namespace metadata
