#include "core/curves/CubicSpline.h"

#include <algorithm>
#include <cmath>
#include <climits>
#include <numeric>
#include <vector>

namespace {

int TruncatedToInt(double v)
{
    if (std::isnan(v))
        return 0;
    return static_cast<int>(std::clamp(v, double(INT_MIN), double(INT_MAX)));
}

} // namespace

template <class Source>
bool CubicSpline::SetKnots(const Source& source, int count)
{
    if (count < 0 || count > kMaxKnots)
        return false;
    std::vector<int> order(static_cast<std::size_t>(count));
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return source[a].x < source[b].x; });
    m_count = 0;
    for (int i : order) {
        if (m_count > 0 && m_x[m_count - 1] == source[i].x)
            --m_count;
        m_x[m_count] = source[i].x;
        m_y[m_count] = source[i].y;
        ++m_count;
    }
    m_b.fill(0);
    m_c.fill(0);
    m_d.fill(0);
    return true;
}

bool CubicSpline::SetPoints(const POINT* points, int count)
{
    return (points || count == 0) && SetKnots(points, count);
}

bool CubicSpline::SetPointsFromList(const ControlPointList& list)
{
    return list.size() <= std::size_t(kMaxKnots) && SetKnots(list, static_cast<int>(list.size()));
}

void CubicSpline::CopyPointsOut(POINT* destination, const ControlPointList& list) const
{
    const int count = std::min<int>(m_count, static_cast<int>(list.size()));
    for (int i = 0; i < count; ++i)
        destination[i] = POINT{list[i].x, list[i].y};
}

void CubicSpline::Solve()
{
    if (m_kind == Cosine || m_count < 2)
        return;
    const int last = m_count - 1;
    std::array<double, kMaxKnots> h{}, alpha{}, l{}, mu{}, z{};
    for (int i = 0; i < last; ++i)
        h[i] = m_x[i + 1] - m_x[i];
    for (int i = 1; i < last; ++i)
        alpha[i] = 3 * (m_y[i + 1] - m_y[i]) / h[i] - 3 * (m_y[i] - m_y[i - 1]) / h[i - 1];
    l[0] = 1;
    for (int i = 1; i < last; ++i) {
        l[i] = 2 * (m_x[i + 1] - m_x[i - 1]) - h[i - 1] * mu[i - 1];
        mu[i] = h[i] / l[i];
        z[i] = (alpha[i] - h[i - 1] * z[i - 1]) / l[i];
    }
    m_c[last] = 0;
    for (int j = last - 1; j >= 0; --j) {
        m_c[j] = z[j] - mu[j] * m_c[j + 1];
        m_b[j] = (m_y[j + 1] - m_y[j]) / h[j] - h[j] * (m_c[j + 1] + 2 * m_c[j]) / 3;
        m_d[j] = (m_c[j + 1] - m_c[j]) / (3 * h[j]);
    }
}

double CubicSpline::Evaluate(double x) const
{
    if (m_count < 2 || !(x >= m_x[0] && x <= m_x[m_count - 1]))
        return 0;
    // The interval that starts at or before x; the last knot belongs to the
    // last interval.
    const auto next = std::upper_bound(m_x.begin() + 1, m_x.begin() + m_count - 1, x);
    const int i = static_cast<int>(next - m_x.begin()) - 1;
    const double width = m_x[i + 1] - m_x[i];
    switch (m_kind) {
    case Cosine: {
        constexpr float kPi = 3.1415927f;
        const double s = (1 - std::cos((x - m_x[i]) / width * kPi)) * 0.5;
        return (1 - s) * m_y[i] + s * m_y[i + 1];
    }
    case Linear: {
        const double t = (x - m_x[i]) / width;
        return (1 - t) * m_y[i] + t * m_y[i + 1];
    }
    default: {
        const double t = x - m_x[i];
        return m_b[i] * t + m_y[i] + m_c[i] * t * t + m_d[i] * t * t * t;
    }
    }
}

bool CubicSpline::SampleCurve(int* output, double yRange, double xStart, double xEnd, double yMinimum, int n) const
{
    if (!output || n <= 0 || yRange == 0)
        return false;
    for (int i = 0; i < n; ++i) {
        double x = xStart + i * (xEnd - xStart) / n;
        if (m_count > 0)
            x = std::clamp(x, m_x[0], m_x[m_count - 1]);
        output[i] = TruncatedToInt(n - (Evaluate(x) - yMinimum) / yRange * n + 0.5);
    }
    return true;
}
