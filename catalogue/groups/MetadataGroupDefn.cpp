#include "catalogue/groups/MetadataGroupDefn.h"

#include "core/format/ResourceStrings.h"

CMetadataGroupDefn::CMetadataGroupDefn(const ResourceStrings& strings, UINT nNameID, Shape shape)
    : m_nValueType(shape.valueType),
      m_strName(strings.LoadString(nNameID).value_or(std::u16string())),
      m_nRangeKind(shape.kind)
{
}

CMetadataGroupDefn::CMetadataGroupDefn(const ResourceStrings& strings, UINT nNameID, int nMin, int nMax)
    : CMetadataGroupDefn(strings, nNameID, Shape{kIntegerValue, kClosedRange})
{
    m_nMin = nMin;
    m_nMax = nMax;
}

CMetadataGroupDefn::CMetadataGroupDefn(const ResourceStrings& strings, UINT nNameID, int nLimit, RangeKind nKind)
    : CMetadataGroupDefn(strings, nNameID, Shape{kIntegerValue, nKind})
{
    m_nLimit = nLimit;
}

CMetadataGroupDefn::CMetadataGroupDefn(const ResourceStrings& strings, UINT nNameID, int nValueType, double dMin,
                                       double dMax)
    : CMetadataGroupDefn(strings, nNameID, Shape{nValueType, kClosedRange})
{
    m_dMin = dMin;
    m_dMax = dMax;
}

CMetadataGroupDefn::CMetadataGroupDefn(const ResourceStrings& strings, UINT nNameID, int nValueType, double dLimit,
                                       int nKind)
    : CMetadataGroupDefn(strings, nNameID, Shape{nValueType, nKind})
{
    m_dLimit = dLimit;
}

bool CMetadataGroupDefn::InRange(int kind, double value, double min, double max, double limit)
{
    switch (kind) {
    case kClosedRange:
        return min <= value && value <= max;
    case kAtLeast:
        return value >= limit;
    case kAtMost:
        return value <= limit;
    default:
        return false;
    }
}

bool CMetadataGroupDefn::Contains(double value) const
{
    if (m_nValueType == kIntegerValue)
        return InRange(m_nRangeKind, value, m_nMin, m_nMax, m_nLimit);
    if (m_nValueType == kDoubleValue || m_nValueType == kConvertedValue)
        return InRange(m_nRangeKind, value, m_dMin, m_dMax, m_dLimit);
    return false;
}
