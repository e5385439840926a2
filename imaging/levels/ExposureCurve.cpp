#include "imaging/levels/ExposureCurve.h"

#include <cmath>

double ExposureCurveEx(double x, double k, double b, double p)
{
    const double lifted = (std::pow(b, std::pow(x, p)) - 1.0) / (b - 1.0) * std::pow(k, p) * (b - 1.0) + 1.0;
    return std::pow(std::log(lifted) / std::log(b), 1.0 / p);
}
