#include "imaging/metadata/gps/GpsCoordinate.h"

#include "imaging/metadata/text/NumberText.h"
#include "platform/text/Format.h"
#include "platform/text/Utf.h"

#include <cmath>

namespace metadata {

namespace {

double Combine(double degrees, double minutes, double seconds, int sign)
{
    const double v = degrees + minutes / 60.0 + seconds / 3600.0;
    return sign != 0 ? v * sign : v;
}

} // namespace

GpsCoordinate::GpsCoordinate(int degrees, int minutes, double seconds, int sign)
    : m_hasParts(true), m_decimal(Combine(degrees, minutes, seconds, sign)), m_sign(sign), m_degrees(degrees),
      m_minutes(minutes), m_seconds(seconds)
{
}

GpsCoordinate::GpsCoordinate(const Rational& degrees, const Rational& minutes, const Rational& seconds, int sign)
{
    double d = 0, m = 0, s = 0;
    degrees.GetDouble(d);
    minutes.GetDouble(m);
    seconds.GetDouble(s);
    m_decimal = Combine(d, m, s, sign);
}

GpsCoordinate::GpsCoordinate(std::u16string_view wide, std::size_t maxLength, int sign)
{
    const std::string text = text::ToUtf8(wide.substr(0, maxLength));
    std::string runs[3];
    int found = 0;
    for (std::size_t i = 0; i < text.size() && found < 3;) {
        const auto isRunChar = [&](std::size_t k) { return (text[k] >= '0' && text[k] <= '9') || text[k] == '.'; };
        if (!isRunChar(i)) {
            ++i;
            continue;
        }
        std::size_t end = i;
        while (end < text.size() && isRunChar(end))
            ++end;
        runs[found++] = text.substr(i, std::min<std::size_t>(end - i, 63));
        i = end;
    }
    double values[3] = {};
    for (int k = 0; k < 3; ++k)
        ParseLeadingDouble(runs[k], values[k]);
    *this = GpsCoordinate(static_cast<int>(values[0]), static_cast<int>(values[1]), values[2], sign);
}

void GpsCoordinate::ComputeParts()
{
    double v = m_decimal;
    m_sign = v < 0 ? -1 : 1;
    v = std::fabs(v);
    m_degrees = static_cast<int>(std::floor(v));
    const double f = (v - m_degrees) * 60.0;
    m_minutes = static_cast<int>(std::floor(f));
    m_seconds = (f - m_minutes) * 60.0;
    m_hasParts = true;
}

void GpsCoordinate::GetParts(int& degrees, int& minutes, double& seconds, int& sign)
{
    if (!m_hasParts)
        ComputeParts();
    degrees = m_degrees;
    minutes = m_minutes;
    seconds = m_seconds;
    sign = m_sign;
}

void GpsCoordinate::GetRationals(Rational& degrees, Rational& minutes, Rational& seconds, int& sign)
{
    int d = 0, m = 0;
    double s = 0;
    GetParts(d, m, s, sign);
    degrees = Rational(d, 1);
    minutes = Rational(m, 1);
    seconds = Rational(static_cast<LONG>(s * 1000.0), 1000);
}

bool GpsCoordinate::FormatParts(WCHAR* buffer, std::size_t capacity, int* sign)
{
    if (!m_hasParts)
        ComputeParts();
    if (sign != nullptr)
        *sign = m_sign;
    return text::FormatTo(buffer, capacity, u"%d, %d' %0.6f\"", m_degrees, m_minutes, m_seconds) >= 0;
}

bool IsInsideRectangle(const GpsCoordinate& lat1, const GpsCoordinate& lon1, const GpsCoordinate& lat2,
                       const GpsCoordinate& lon2, const GpsCoordinate& lat, const GpsCoordinate& lon)
{
    const double la = lat.GetDecimal();
    const double lo = lon.GetDecimal();
    if (!(la > lat1.GetDecimal() && la < lat2.GetDecimal()))
        return false;
    if (lon1.GetDecimal() > lon2.GetDecimal())
        return lo > lon1.GetDecimal() || lo < lon2.GetDecimal();
    return lo > lon1.GetDecimal() && lo < lon2.GetDecimal();
}

} // namespace metadata
