// The typed readers and writers of CXMLNode.
#include "core/xml/XMLNode.h"

#include "platform/text/Format.h"
#include "platform/text/Utf.h"
#include "platform/text/WideC.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <type_traits>
#include <utility>

namespace qel {
namespace {

// Arrays hold curves and tables of a few thousand entries; a larger stored
// size is damage, and honouring it would exhaust memory.
constexpr int kMaxArraySize = 1 << 22;

std::u16string FormatNumber(double v)
{
    return text::Format(u"%.12f", v);
}

std::u16string FormatNumber(float v)
{
    return FormatNumber(static_cast<double>(v));
}

std::u16string FormatNumber(int v)
{
    return text::Format(u"%d", v);
}

// Out-of-range values are clamped, as the C library's conversion does.
DWORD ParseUnsigned(const std::u16string& s, int base)
{
    const unsigned long long v = std::strtoull(text::ToUtf8(s).c_str(), nullptr, base);
    return static_cast<DWORD>(std::min<unsigned long long>(v, 0xFFFFFFFFull));
}

// Coordinates stored as reals are cut towards zero and clamped to the range.
LONG TruncateToLong(double v)
{
    if (std::isnan(v))
        return 0;
    v = std::clamp(v, double(std::numeric_limits<LONG>::min()), double(std::numeric_limits<LONG>::max()));
    return static_cast<LONG>(v);
}

template <class V>
V ParseValue(const std::u16string& s)
{
    if constexpr (std::is_same_v<V, int>)
        return text::_wtoi(s.c_str());
    else
        return static_cast<V>(text::_wtof(s.c_str()));
}

template <class V>
V ParseCoordinate(const std::u16string& s)
{
    if constexpr (std::is_floating_point_v<V>)
        return static_cast<V>(text::_wtof(s.c_str()));
    else
        return TruncateToLong(text::_wtof(s.c_str()));
}

template <class Point>
bool ReadCoordinates(const CXMLNode& node, Point& point)
{
    const WCHAR* x = node.ReadString(u"X");
    const WCHAR* y = node.ReadString(u"Y");
    if (!x || !y)
        return false;
    point.x = ParseCoordinate<decltype(point.x)>(x);
    point.y = ParseCoordinate<decltype(point.y)>(y);
    return true;
}

template <class Point>
bool ReadPointOf(const CXMLNode& parent, const WCHAR* name, Point& point)
{
    point = Point{};
    const CXMLNode* child = parent.FindChild(name);
    return child && ReadCoordinates(*child, point);
}

template <class Point>
CXMLNode* WritePointOf(CXMLNode& parent, const WCHAR* name, const Point& point)
{
    if (!name)
        return nullptr;
    CXMLNode* child = parent.AddChildElement(name);
    child->AddChildElement(u"X")->SetText(FormatNumber(point.x).c_str());
    child->AddChildElement(u"Y")->SetText(FormatNumber(point.y).c_str());
    return child;
}

template <class V>
CXMLNode* WriteArrayOf(CXMLNode& parent, const WCHAR* name, const std::vector<V>& values)
{
    if (!name)
        return nullptr;
    CXMLNode* array = parent.AddChildElement(name);
    array->AddIntAttribute(u"Size", static_cast<int>(values.size()));
    for (std::size_t i = 0; i < values.size(); ++i) {
        if (values[i] == V(0)) // NaN compares unequal and is written
            continue;
        CXMLNode* value = array->AddChildElement(u"Value");
        value->SetText(FormatNumber(values[i]).c_str());
        value->AddIntAttribute(u"Index", static_cast<int>(i));
    }
    return array;
}

template <class V>
bool ReadArrayOf(const CXMLNode& parent, const WCHAR* name, std::vector<V>& values)
{
    const CXMLNode* array = parent.FindChild(name);
    int size = 0;
    if (!array || !array->ReadIntAttribute(u"Size", size) || size < 0 || size > kMaxArraySize)
        return false;
    values.resize(static_cast<std::size_t>(size));
    std::vector<CXMLNode*> items;
    array->FindChildren(u"Value", items);
    for (const CXMLNode* item : items) {
        int index = 0;
        if (!item->ReadIntAttribute(u"Index", index)) {
            values.clear();
            return false;
        }
        if (index >= 0 && index < size)
            values[static_cast<std::size_t>(index)] = ParseValue<V>(item->GetText());
    }
    return true;
}

template <class Point>
bool ReadPointListOf(const CXMLNode& parent, const WCHAR* name, std::vector<Point>& points)
{
    points.clear();
    std::vector<CXMLNode*> items;
    parent.FindChildren(name, items);
    std::vector<std::pair<int, Point>> indexed;
    for (const CXMLNode* item : items) {
        std::pair<int, Point> entry;
        if (!item->ReadIntAttribute(u"Index", entry.first) || !ReadCoordinates(*item, entry.second))
            return false;
        indexed.push_back(entry);
    }
    std::stable_sort(indexed.begin(), indexed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& entry : indexed)
        points.push_back(entry.second);
    return true;
}

template <class Point>
bool WritePointListOf(CXMLNode& parent, const WCHAR* name, const std::vector<Point>& points)
{
    if (!name)
        return false;
    for (std::size_t i = 0; i < points.size(); ++i)
        WritePointOf(parent, name, points[i])->AddIntAttribute(u"Index", static_cast<int>(i));
    return true;
}

} // namespace

const std::u16string* CXMLNode::ChildText(const WCHAR* name) const
{
    const CXMLNode* child = FindChild(name);
    return child && !child->m_text.empty() ? &child->m_text : nullptr;
}

bool CXMLNode::ReadInt(const WCHAR* name, int& value) const
{
    const std::u16string* s = ChildText(name);
    if (s)
        value = text::_wtoi(s->c_str());
    return s != nullptr;
}

bool CXMLNode::ReadUInt(const WCHAR* name, UINT& value) const
{
    const std::u16string* s = ChildText(name);
    if (s)
        value = ParseUnsigned(*s, 10);
    return s != nullptr;
}

bool CXMLNode::ReadByte(const WCHAR* name, BYTE& value) const
{
    const std::u16string* s = ChildText(name);
    if (s)
        value = static_cast<BYTE>(text::_wtoi(s->c_str()) & 0xFF);
    return s != nullptr;
}

bool CXMLNode::ReadDword(const WCHAR* name, DWORD& value) const
{
    const std::u16string* s = ChildText(name);
    if (s)
        value = ParseUnsigned(*s, 0);
    return s != nullptr;
}

bool CXMLNode::ReadFloat(const WCHAR* name, float& value) const
{
    const std::u16string* s = ChildText(name);
    if (s)
        value = static_cast<float>(text::_wtof(s->c_str()));
    return s != nullptr;
}

bool CXMLNode::ReadDouble(const WCHAR* name, double& value) const
{
    const std::u16string* s = ChildText(name);
    if (s)
        value = text::_wtof(s->c_str());
    return s != nullptr;
}

const WCHAR* CXMLNode::ReadString(const WCHAR* name) const
{
    const std::u16string* s = ChildText(name);
    return s ? s->c_str() : nullptr;
}

bool CXMLNode::ReadBinary(const WCHAR* name, const BYTE*& data, std::size_t& count) const
{
    CXMLNode* child = FindChild(name);
    if (!child)
        return false;
    count = child->GetBinary();
    data = child->GetBinaryData();
    return true;
}

bool CXMLNode::ReadPoint(const WCHAR* name, PointD& point) const { return ReadPointOf(*this, name, point); }
bool CXMLNode::ReadPoint(const WCHAR* name, PointF& point) const { return ReadPointOf(*this, name, point); }
bool CXMLNode::ReadPoint(const WCHAR* name, POINT& point) const { return ReadPointOf(*this, name, point); }

bool CXMLNode::ReadArray(const WCHAR* name, std::vector<double>& values) const { return ReadArrayOf(*this, name, values); }
bool CXMLNode::ReadArray(const WCHAR* name, std::vector<float>& values) const { return ReadArrayOf(*this, name, values); }
bool CXMLNode::ReadArray(const WCHAR* name, std::vector<int>& values) const { return ReadArrayOf(*this, name, values); }

bool CXMLNode::ReadPointList(const WCHAR* name, std::vector<PointF>& points) const
{
    return ReadPointListOf(*this, name, points);
}

bool CXMLNode::ReadPointList(const WCHAR* name, std::vector<POINT>& points) const
{
    return ReadPointListOf(*this, name, points);
}

bool CXMLNode::ReadIntAttribute(const WCHAR* name, int& value) const
{
    const CXMLAttribute* a = GetAttribute(name);
    if (a)
        value = text::_wtoi(a->value.c_str());
    return a != nullptr;
}

const WCHAR* CXMLNode::ReadStringAttribute(const WCHAR* name) const
{
    const CXMLAttribute* a = GetAttribute(name);
    return a ? a->value.c_str() : nullptr;
}

const WCHAR* CXMLNode::GetVersion() const
{
    return ReadStringAttribute(u"version");
}

CXMLNode* CXMLNode::AddDoubleChild(const WCHAR* name, double value)
{
    return AddStringChild(name, FormatNumber(value).c_str());
}

CXMLNode* CXMLNode::AddIntChild(const WCHAR* name, int value)
{
    return AddStringChild(name, FormatNumber(value).c_str());
}

CXMLNode* CXMLNode::AddUIntChild(const WCHAR* name, UINT value)
{
    return AddStringChild(name, text::Format(u"%u", value).c_str());
}

CXMLNode* CXMLNode::AddStringChild(const WCHAR* name, const WCHAR* text)
{
    if (!name)
        return nullptr;
    CXMLNode* child = AddChildElement(name);
    child->SetText(text);
    return child;
}

CXMLNode* CXMLNode::AddBinaryChild(const WCHAR* name, const WCHAR* text)
{
    if (!name)
        return nullptr;
    const std::u16string_view s = text ? std::u16string_view(text) : std::u16string_view();
    CXMLNode* child = AddChildElement(name);
    child->SetBinary(reinterpret_cast<const BYTE*>(s.data()), s.size() * sizeof(char16_t));
    return child;
}

CXMLNode* CXMLNode::WritePoint(const WCHAR* name, const PointD& point) { return WritePointOf(*this, name, point); }
CXMLNode* CXMLNode::WritePoint(const WCHAR* name, const PointF& point) { return WritePointOf(*this, name, point); }
CXMLNode* CXMLNode::WritePoint(const WCHAR* name, const POINT& point) { return WritePointOf(*this, name, point); }

CXMLNode* CXMLNode::WriteArray(const WCHAR* name, const std::vector<double>& values) { return WriteArrayOf(*this, name, values); }
CXMLNode* CXMLNode::WriteArray(const WCHAR* name, const std::vector<float>& values) { return WriteArrayOf(*this, name, values); }
CXMLNode* CXMLNode::WriteArray(const WCHAR* name, const std::vector<int>& values) { return WriteArrayOf(*this, name, values); }

bool CXMLNode::WritePointList(const WCHAR* name, const std::vector<PointD>& points)
{
    return WritePointListOf(*this, name, points);
}

bool CXMLNode::WritePointList(const WCHAR* name, const std::vector<POINT>& points)
{
    return WritePointListOf(*this, name, points);
}

void CXMLNode::AddIntAttribute(const WCHAR* name, int value)
{
    if (name)
        AddAttribute({name, FormatNumber(value)});
}

void CXMLNode::AddStringAttribute(const WCHAR* name, const WCHAR* value)
{
    if (name)
        AddAttribute({name, value ? value : u""});
}

void CXMLNode::SetVersion(const WCHAR* version)
{
    AddStringAttribute(u"version", version);
}

} // namespace qel
