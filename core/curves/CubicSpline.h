#pragma once
// Interpolation of a tone curve through up to 256 knots, and sampling it into
// look-up tables: straight lines, cosine easing or a natural cubic spline
// (second derivative 0 at both ends).

#include "core/curves/ControlPoints.h"

#include <array>

class CubicSpline {
public:
    static constexpr int kMaxKnots = 256;
    enum Kind { Linear = 0, Cosine = 1, Natural = 2 };

    // Any kind other than Linear and Cosine is the natural spline.
    void SetKind(int kind) noexcept { m_kind = kind; }

    // The knots are kept in ascending x; of knots with the same x only the
    // last given stays, since a spline cannot pass through two heights at one
    // x. False, changing nothing, for more than kMaxKnots points.
    bool SetPoints(const POINT* points, int count);
    bool SetPointsFromList(const ControlPointList& list);

    // The x and y of the list's first GetCount() points into destination.
    void CopyPointsOut(POINT* destination, const ControlPointList& list) const;

    int GetCount() const noexcept { return m_count; }

    // Computes the interval coefficients; call after the knots or the kind change.
    void Solve();

    // The curve at x; 0 outside the knots' range.
    double Evaluate(double x) const;

    // n entries for x from xStart up to (not including) xEnd, clamped to the
    // knots' range, turned upside down for the control's downward y: a value
    // of yMinimum gives n, one of yMinimum + yRange gives 0. False, writing
    // nothing, when n is not positive or yRange is 0.
    bool SampleCurve(int* output, double yRange, double xStart, double xEnd, double yMinimum, int n) const;

private:
    template <class Source>
    bool SetKnots(const Source& source, int count);

    std::array<double, kMaxKnots> m_x{};
    std::array<double, kMaxKnots> m_y{};
    // y(x) = y_i + b_i t + c_i t^2 + d_i t^3 with t = x - x_i on interval i.
    std::array<double, kMaxKnots> m_b{};
    std::array<double, kMaxKnots> m_c{};
    std::array<double, kMaxKnots> m_d{};
    int m_count = 0;
    int m_kind = Natural;
};
