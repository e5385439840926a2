#include "imaging/metadata/iptc/TextNode.h"

#include <cstring>
#include <new>

namespace metadata {

namespace {

char* CopyText(std::string_view text)
{
    auto* p = static_cast<char*>(std::malloc(text.size() + 1));
    if (p == nullptr)
        throw std::bad_alloc();
    std::memcpy(p, text.data(), text.size());
    p[text.size()] = '\0';
    return p;
}

} // namespace

void* TextNode::operator new(std::size_t n)
{
    void* p = std::malloc(n);
    if (p == nullptr)
        throw std::bad_alloc();
    return p;
}

void TextNode::operator delete(void* p) noexcept
{
    std::free(p);
}

TextNode& TextNode::operator=(const TextNode& other)
{
    if (this != &other) {
        key = other.key;
        SetValues(other.Values());
    }
    return *this;
}

std::vector<std::string_view> TextNode::Values() const
{
    std::vector<std::string_view> out;
    if (value == nullptr || count <= 0)
        return out;
    if (count == 1) {
        out.emplace_back(static_cast<const char*>(value));
        return out;
    }
    const auto* array = static_cast<char* const*>(value);
    for (LONG i = 0; i < count; ++i)
        out.emplace_back(array[i] ? array[i] : "");
    return out;
}

void TextNode::SetValues(const std::vector<std::string_view>& texts)
{
    // Copy first: the texts may point into this node's current values.
    void* fresh = nullptr;
    if (texts.size() == 1) {
        fresh = CopyText(texts[0]);
    } else if (texts.size() > 1) {
        auto** array = static_cast<char**>(std::calloc(texts.size(), sizeof(char*)));
        if (array == nullptr)
            throw std::bad_alloc();
        for (std::size_t i = 0; i < texts.size(); ++i)
            array[i] = CopyText(texts[i]);
        fresh = array;
    }
    ClearValues();
    value = fresh;
    count = static_cast<LONG>(texts.size());
}

void TextNode::ClearValues()
{
    if (count == 1) {
        std::free(value);
    } else if (count > 1 && value != nullptr) {
        auto** array = static_cast<char**>(value);
        for (LONG i = 0; i < count; ++i)
            std::free(array[i]);
        std::free(array);
    }
    value = nullptr;
    count = 0;
}

} // namespace metadata
