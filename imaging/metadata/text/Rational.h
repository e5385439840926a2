#pragma once
// A numerator and denominator pair passed by value between the metadata values,
// the search editors and the panes.

#include "platform/types/WinTypes.h"

namespace metadata {

class Rational {
public:
    Rational() = default;
    Rational(LONG numerator, LONG denominator) : m_numerator(numerator), m_denominator(denominator) {}

    LONG GetNumerator() const { return m_numerator; }
    LONG GetDenominator() const { return m_denominator; }
    void SetNumerator(LONG v) { m_numerator = v; }
    void SetDenominator(LONG v) { m_denominator = v; }

    // False (and `out` untouched) for a zero denominator.
    bool GetDouble(double& out) const
    {
        if (m_denominator == 0)
            return false;
        out = static_cast<double>(m_numerator) / static_cast<double>(m_denominator);
        return true;
    }

private:
    LONG m_numerator = 0;
    LONG m_denominator = 0;
};

static_assert(sizeof(Rational) == 8);

} // namespace metadata
