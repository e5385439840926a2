#include "core/xml/XMLNode.h"

#include "core/xml/Base64.h"
#include "core/xml/XMLEscape.h"
#include "platform/text/Utf.h"

#include <algorithm>

namespace qel {
namespace {

std::u16string_view ViewOf(const WCHAR* s)
{
    return s ? std::u16string_view(s) : std::u16string_view();
}

} // namespace

CXMLNode::CXMLNode(const WCHAR* name) : m_name(ViewOf(name)) {}

CXMLNode::~CXMLNode() = default;

std::unique_ptr<CXMLNode> CXMLNode::Clone() const
{
    auto copy = std::make_unique<CXMLNode>(m_name.c_str());
    copy->m_text = m_text;
    copy->m_attributes = m_attributes;
    copy->m_declaration = m_declaration;
    for (const auto& child : m_children)
        copy->m_children.push_back(child->Clone());
    return copy;
}

void CXMLNode::SetName(const WCHAR* name)
{
    m_name = ViewOf(name);
}

void CXMLNode::SetText(const WCHAR* text)
{
    m_text = ViewOf(text);
}

std::u16string CXMLNode::GetEscapedText() const
{
    return EscapeXml(m_text, EscapeFor::Text);
}

CXMLNode* CXMLNode::AddChild(std::unique_ptr<CXMLNode> child)
{
    if (!child)
        return nullptr;
    m_children.push_back(std::move(child));
    return m_children.back().get();
}

CXMLNode* CXMLNode::AddChildElement(const WCHAR* name)
{
    return AddChild(std::make_unique<CXMLNode>(name));
}

bool CXMLNode::RemoveChild(const CXMLNode* child)
{
    auto found = std::find_if(m_children.begin(), m_children.end(), [&](const auto& c) { return c.get() == child; });
    if (found == m_children.end())
        return false;
    m_children.erase(found);
    return true;
}

bool CXMLNode::RemoveChildByName(const WCHAR* name)
{
    return RemoveChild(FindChild(name));
}

CXMLNode* CXMLNode::FindChild(const WCHAR* name) const
{
    if (!name)
        return nullptr;
    for (const auto& child : m_children) {
        if (child->m_name == name)
            return child.get();
    }
    return nullptr;
}

void CXMLNode::FindChildren(const WCHAR* name, std::vector<CXMLNode*>& found) const
{
    found.clear();
    if (!name)
        return;
    for (const auto& child : m_children) {
        if (child->m_name == name)
            found.push_back(child.get());
    }
}

std::vector<CXMLNode*> CXMLNode::GetChildren() const
{
    std::vector<CXMLNode*> children;
    children.reserve(m_children.size());
    for (const auto& child : m_children)
        children.push_back(child.get());
    return children;
}

void CXMLNode::AddAttribute(CXMLAttribute attribute)
{
    m_attributes.push_back(std::move(attribute));
}

const CXMLAttribute* CXMLNode::GetAttribute(const WCHAR* name) const
{
    if (!name)
        return nullptr;
    for (const CXMLAttribute& a : m_attributes) {
        if (a.name == name)
            return &a;
    }
    return nullptr;
}

std::vector<const CXMLAttribute*> CXMLNode::FindAttributes(const WCHAR* name) const
{
    std::vector<const CXMLAttribute*> found;
    for (const CXMLAttribute& a : m_attributes) {
        if (name && a.name == name)
            found.push_back(&a);
    }
    return found;
}

void CXMLNode::SetBinary(const BYTE* bytes, std::size_t count)
{
    m_text = text::ToUtf16(EncodeBase64(bytes, count));
}

std::size_t CXMLNode::GetBinary()
{
    m_binary.clear();
    auto decoded = DecodeBase64(text::ToUtf8(m_text));
    if (!decoded || decoded->empty())
        return 0;
    m_binary = std::move(*decoded);
    const std::size_t count = m_binary.size();
    m_binary.resize(count + 2, 0);
    return count;
}

} // namespace qel
