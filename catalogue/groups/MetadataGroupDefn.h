#pragma once
// One range of a field that lists are grouped by ranges rather than by exact
// value (file sizes into size classes, percentages into thirds): a heading
// and the bounds a value must keep to. The data layer makes each field's
// ranges once; they never change afterwards, so any thread may read them.

#include "platform/text/CString.h"
#include "platform/types/WinTypes.h"

class ResourceStrings;

class CMetadataGroupDefn {
public:
    // How a value is compared: as an integer, as a floating-point number, or
    // converted to a floating-point number first.
    static constexpr int kIntegerValue = 3;
    static constexpr int kDoubleValue = 4;
    static constexpr int kConvertedValue = 7;

    enum RangeKind { kClosedRange = 1, kAtLeast = 2, kAtMost = 3 };

    // Each loads its heading from the language texts by number.
    CMetadataGroupDefn(const ResourceStrings& strings, UINT nNameID, int nMin, int nMax);
    CMetadataGroupDefn(const ResourceStrings& strings, UINT nNameID, int nLimit, RangeKind nKind);
    CMetadataGroupDefn(const ResourceStrings& strings, UINT nNameID, int nValueType, double dMin, double dMax);
    CMetadataGroupDefn(const ResourceStrings& strings, UINT nNameID, int nValueType, double dLimit, int nKind);

    // Whether the value lies in the range; never for other value types or kinds.
    bool Contains(double value) const;

    int GetValueType() const noexcept { return m_nValueType; }
    CString GetName() const { return m_strName; }
    int GetMin() const noexcept { return m_nMin; }
    int GetMax() const noexcept { return m_nMax; }
    int GetLimit() const noexcept { return m_nLimit; }
    double GetMinDouble() const noexcept { return m_dMin; }
    double GetMaxDouble() const noexcept { return m_dMax; }
    double GetLimitDouble() const noexcept { return m_dLimit; }
    int GetRangeKind() const noexcept { return m_nRangeKind; }

private:
    struct Shape {
        int valueType;
        int kind;
    };
    CMetadataGroupDefn(const ResourceStrings& strings, UINT nNameID, Shape shape);
    static bool InRange(int kind, double value, double min, double max, double limit);

    int m_nValueType;
    CString m_strName;
    int m_nMin = 0;
    int m_nMax = 0;
    int m_nLimit = 0;
    double m_dMin = 0;
    double m_dMax = 0;
    double m_dLimit = 0;
    int m_nRangeKind;
};
