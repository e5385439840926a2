#pragma once
// The small XML document: a tree of CXMLNode elements read by a tolerant
// tokenizer and written back as one compact line.
//
// A document with a declaration has the declaration node as its root, and
// the document element (and any later top-level element) as its children.
//
// The reader accepts what the writer produces and the plain documents the
// programs exchange; it does not know comments, CDATA sections, document type
// declarations, single-quoted values or character references.

#include "core/xml/XMLNode.h"

#include <memory>
#include <string>

namespace qel {

class CXMLParser {
public:
    CXMLParser() = default;
    CXMLParser(const CXMLParser&) = delete;
    CXMLParser& operator=(const CXMLParser&) = delete;
    virtual ~CXMLParser() = default;

    // Replaces the tree by an "xml" declaration with version "1.0" (and
    // encoding "utf-8" when asked); the document element goes below it.
    CXMLNode* CreateDeclaration(bool withEncoding);

    CXMLNode* GetRoot() const noexcept { return m_root.get(); }
    void SetRoot(std::unique_ptr<CXMLNode> root) noexcept { m_root = std::move(root); }

    // True when a tree was built, which then replaces the previous one. Text
    // without any element clears the tree and gives false; malformed text
    // gives false and keeps the previous tree.
    bool Parse(const WCHAR* text);

    // The node (the root for null) and everything below it, without any
    // white space between the tags.
    std::u16string WriteToString(const CXMLNode* node = nullptr) const;

private:
    std::unique_ptr<CXMLNode> m_root;
};

} // namespace qel
