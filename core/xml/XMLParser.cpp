#include "core/xml/XMLParser.h"

#include "core/xml/XMLEscape.h"

#include <vector>

namespace qel {
namespace {

// Deeper nesting than any document of the programs; it bounds the recursion
// of writing, copying and destroying a tree read from outside.
constexpr std::size_t kMaxDepth = 512;

bool IsBlank(char16_t c) noexcept
{
    return c == u' ' || c == u'\r' || c == u'\n';
}

// Tabs are kept: they are part of the text.
std::u16string_view Trim(std::u16string_view s) noexcept
{
    while (!s.empty() && IsBlank(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && IsBlank(s.back()))
        s.remove_suffix(1);
    return s;
}

// Names may also be separated by tabs.
std::u16string_view TrimName(std::u16string_view s) noexcept
{
    const std::size_t first = s.find_first_not_of(u" \t\r\n");
    if (first == std::u16string_view::npos)
        return {};
    return s.substr(first, s.find_last_not_of(u" \t\r\n") - first + 1);
}

// name="value" pairs up to the end of the tag; false when a value is not in
// double quotes.
bool ReadAttributes(std::u16string_view rest, CXMLNode& node)
{
    for (;;) {
        const std::size_t equals = rest.find(u'=');
        if (equals == std::u16string_view::npos)
            return true;
        const std::size_t open = rest.find(u'"', equals + 1);
        if (open == std::u16string_view::npos)
            return false;
        const std::size_t close = rest.find(u'"', open + 1);
        if (close == std::u16string_view::npos)
            return false;
        node.AddAttribute({std::u16string(TrimName(rest.substr(0, equals))),
                           DecodeXmlEntities(rest.substr(open + 1, close - open - 1))});
        rest.remove_prefix(close + 1);
    }
}

// The node of a start tag or processing instruction (the text between "<"
// and ">"); null when the tag is malformed. selfClosing tells whether the
// element is complete in itself.
std::unique_ptr<CXMLNode> ReadTag(std::u16string_view tag, bool& selfClosing)
{
    const bool declaration = tag.starts_with(u'?');
    selfClosing = false;
    if (declaration) {
        while (tag.starts_with(u'?'))
            tag.remove_prefix(1);
        while (tag.ends_with(u'?'))
            tag.remove_suffix(1);
    } else if (tag.ends_with(u'/')) {
        selfClosing = true;
        tag.remove_suffix(1);
    }
    tag = TrimName(tag);
    const std::size_t nameEnd = tag.find_first_of(u" \t\r\n");
    const std::u16string name(tag.substr(0, nameEnd));
    if (name.empty())
        return nullptr;
    auto node = std::make_unique<CXMLNode>(name.c_str());
    node->SetDeclaration(declaration);
    if (nameEnd != std::u16string_view::npos && !ReadAttributes(tag.substr(nameEnd), *node))
        return nullptr;
    return node;
}

void WriteNode(const CXMLNode& node, std::u16string& out)
{
    const bool declaration = node.IsDeclaration();
    out += u'<';
    if (declaration)
        out += u'?';
    out += node.GetName();
    for (const CXMLAttribute& a : node.GetAttributes()) {
        out += u' ';
        out += a.name;
        out += u"=\"";
        out += EscapeXml(a.value, EscapeFor::Attribute);
        out += u'"';
    }
    if (declaration)
        out += u'?';
    const std::vector<CXMLNode*> children = node.GetChildren();
    if (children.empty() && node.GetText().empty()) {
        out += u" />";
        return;
    }
    out += u'>';
    out += node.GetEscapedText();
    for (const CXMLNode* child : children)
        WriteNode(*child, out);
    if (!declaration) {
        out += u"</";
        out += node.GetName();
        out += u'>';
    }
}

} // namespace

CXMLNode* CXMLParser::CreateDeclaration(bool withEncoding)
{
    m_root = std::make_unique<CXMLNode>(u"xml");
    m_root->SetDeclaration(true);
    m_root->AddStringAttribute(u"version", u"1.0");
    if (withEncoding)
        m_root->AddStringAttribute(u"encoding", u"utf-8");
    return m_root.get();
}

bool CXMLParser::Parse(const WCHAR* text)
{
    if (!text)
        return false;
    const std::u16string_view s(text);
    std::unique_ptr<CXMLNode> root;
    // Top-level elements after the first, in a document without a
    // declaration, have no parent; they are read and dropped.
    std::vector<std::unique_ptr<CXMLNode>> dropped;
    std::vector<CXMLNode*> open;
    std::size_t pos = 0;
    for (;;) {
        const std::size_t lt = s.find(u'<', pos);
        if (lt == std::u16string_view::npos)
            break;
        const std::u16string_view content = Trim(s.substr(pos, lt - pos));
        if (!content.empty()) {
            if (open.empty())
                return false;
            // Mixed content keeps only its last run of text.
            open.back()->SetText(DecodeXmlEntities(content).c_str());
        }
        const std::size_t gt = s.find(u'>', lt + 1);
        if (gt == std::u16string_view::npos)
            return false;
        const std::u16string_view tag = s.substr(lt + 1, gt - lt - 1);
        pos = gt + 1;
        if (tag.starts_with(u'/')) {
            // Tolerant: the end tag's name is not compared.
            if (open.empty())
                return false;
            open.pop_back();
            continue;
        }
        bool selfClosing = false;
        std::unique_ptr<CXMLNode> node = ReadTag(tag, selfClosing);
        if (!node || open.size() >= kMaxDepth)
            return false;
        CXMLNode* added = node.get();
        if (!open.empty())
            open.back()->AddChild(std::move(node));
        else if (!root)
            root = std::move(node);
        else
            dropped.push_back(std::move(node));
        if (!selfClosing)
            open.push_back(added);
    }
    m_root = std::move(root);
    return m_root != nullptr;
}

std::u16string CXMLParser::WriteToString(const CXMLNode* node) const
{
    std::u16string out;
    if (!node)
        node = m_root.get();
    if (node) {
        out.reserve(1024);
        WriteNode(*node, out);
    }
    return out;
}

} // namespace qel
