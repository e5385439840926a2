#pragma once
// One element of the small XML documents of the programs (typed filter and
// develop parameters, presets, settings fragments): a name, attributes in
// document order, owned children and unescaped text. A node with the
// declaration flag is a processing instruction such as <?xml ...?>.
//
// The typed readers and writers keep values in a fixed vocabulary: a child per
// value, "X"/"Y" children for points, "Size" and "Index" attributes with
// "Value" children for arrays. Numbers are written with "." whatever the
// locale, so the text reads back the same everywhere.

#include "platform/types/WinTypes.h"

#include <memory>
#include <string>
#include <vector>

namespace qel {

struct CXMLAttribute {
    std::u16string name;
    std::u16string value;
};

struct PointD {
    double x = 0;
    double y = 0;
};

struct PointF {
    float x = 0;
    float y = 0;
};

class CXMLNode {
public:
    explicit CXMLNode(const WCHAR* name);
    CXMLNode(const CXMLNode&) = delete;
    CXMLNode& operator=(const CXMLNode&) = delete;
    ~CXMLNode();

    // Deep copy: name, text, attributes, declaration flag and every child.
    std::unique_ptr<CXMLNode> Clone() const;

    const std::u16string& GetName() const noexcept { return m_name; }
    void SetName(const WCHAR* name);
    // Empty text counts as no text.
    const std::u16string& GetText() const noexcept { return m_text; }
    void SetText(const WCHAR* text);
    bool IsDeclaration() const noexcept { return m_declaration; }
    void SetDeclaration(bool declaration) noexcept { m_declaration = declaration; }

    // The text with "&", "<" and ">" as entities.
    std::u16string GetEscapedText() const;

    // Children are owned by their parent from the moment they are added.
    CXMLNode* AddChild(std::unique_ptr<CXMLNode> child);
    CXMLNode* AddChildElement(const WCHAR* name);
    bool RemoveChild(const CXMLNode* child);
    bool RemoveChildByName(const WCHAR* name);
    // Names compare exactly (case-sensitive). Null when there is none.
    CXMLNode* FindChild(const WCHAR* name) const;
    void FindChildren(const WCHAR* name, std::vector<CXMLNode*>& found) const;
    std::vector<CXMLNode*> GetChildren() const;

    void AddAttribute(CXMLAttribute attribute);
    const CXMLAttribute* GetAttribute(const WCHAR* name) const;
    const std::vector<CXMLAttribute>& GetAttributes() const noexcept { return m_attributes; }
    std::vector<const CXMLAttribute*> FindAttributes(const WCHAR* name) const;

    // Binary values travel as Base64 text. GetBinary decodes the text into a
    // buffer owned by the node and returns the byte count, 0 when the text is
    // empty or not Base64; the buffer ends with two zero bytes past the count.
    void SetBinary(const BYTE* bytes, std::size_t count);
    std::size_t GetBinary();
    const BYTE* GetBinaryData() const noexcept { return m_binary.empty() ? nullptr : m_binary.data(); }

    // Typed readers of the child named name. False when the child or its
    // text is missing, leaving the output untouched unless said otherwise.
    bool ReadInt(const WCHAR* name, int& value) const;
    bool ReadUInt(const WCHAR* name, UINT& value) const;
    bool ReadByte(const WCHAR* name, BYTE& value) const;
    // Hexadecimal after "0x", octal after "0", decimal otherwise.
    bool ReadDword(const WCHAR* name, DWORD& value) const;
    bool ReadFloat(const WCHAR* name, float& value) const;
    bool ReadDouble(const WCHAR* name, double& value) const;
    // The child's text, owned by the child; null without one.
    const WCHAR* ReadString(const WCHAR* name) const;
    // True whenever the child exists; data is null when its text does not
    // decode. The bytes stay owned by the child.
    bool ReadBinary(const WCHAR* name, const BYTE*& data, std::size_t& count) const;
    // The output is zeroed first.
    bool ReadPoint(const WCHAR* name, PointD& point) const;
    bool ReadPoint(const WCHAR* name, PointF& point) const;
    bool ReadPoint(const WCHAR* name, POINT& point) const;
    // Resizes values to the stored size, keeping existing elements, and sets
    // the stored non-zero elements. A value without an index empties values.
    bool ReadArray(const WCHAR* name, std::vector<double>& values) const;
    bool ReadArray(const WCHAR* name, std::vector<float>& values) const;
    bool ReadArray(const WCHAR* name, std::vector<int>& values) const;
    // Every child named name, in the order of their "Index" attributes (equal
    // indexes keep document order). Anything missing gives false and
    // an empty list.
    bool ReadPointList(const WCHAR* name, std::vector<PointF>& points) const;
    bool ReadPointList(const WCHAR* name, std::vector<POINT>& points) const;
    bool ReadIntAttribute(const WCHAR* name, int& value) const;
    const WCHAR* ReadStringAttribute(const WCHAR* name) const;
    // The "version" attribute, or null.
    const WCHAR* GetVersion() const;

    // Typed writers append a child named name and return it; null for a
    // null name.
    CXMLNode* AddDoubleChild(const WCHAR* name, double value);
    CXMLNode* AddIntChild(const WCHAR* name, int value);
    CXMLNode* AddUIntChild(const WCHAR* name, UINT value);
    CXMLNode* AddStringChild(const WCHAR* name, const WCHAR* text);
    // Base64 of the text's UTF-16 bytes, without a terminator.
    CXMLNode* AddBinaryChild(const WCHAR* name, const WCHAR* text);
    CXMLNode* WritePoint(const WCHAR* name, const PointD& point);
    CXMLNode* WritePoint(const WCHAR* name, const PointF& point);
    CXMLNode* WritePoint(const WCHAR* name, const POINT& point);
    // Zero elements are left out; the reader restores them from "Size".
    CXMLNode* WriteArray(const WCHAR* name, const std::vector<double>& values);
    CXMLNode* WriteArray(const WCHAR* name, const std::vector<float>& values);
    CXMLNode* WriteArray(const WCHAR* name, const std::vector<int>& values);
    bool WritePointList(const WCHAR* name, const std::vector<PointD>& points);
    bool WritePointList(const WCHAR* name, const std::vector<POINT>& points);
    void AddIntAttribute(const WCHAR* name, int value);
    void AddStringAttribute(const WCHAR* name, const WCHAR* value);
    void SetVersion(const WCHAR* version);

private:
    const std::u16string* ChildText(const WCHAR* name) const;

    std::vector<CXMLAttribute> m_attributes;
    std::vector<std::unique_ptr<CXMLNode>> m_children;
    std::u16string m_name;
    std::u16string m_text;
    std::vector<BYTE> m_binary;
    bool m_declaration = false;
};

} // namespace qel
