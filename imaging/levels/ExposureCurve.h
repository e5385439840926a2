#pragma once
// The exposure curve shared by the levels operations and the develop
// processor: x is a level normalised to 0..1, k the linear exposure factor
// 2^stops. 0 maps to 0 and k = 1 leaves x unchanged.

double ExposureCurveEx(double x, double k, double b, double p);

inline double ExposureCurve(double x, double k)
{
    return ExposureCurveEx(x, k, 500.0, 3.0);
}
