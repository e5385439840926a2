#pragma once
// One latitude or longitude as signed decimal degrees that can also be read
// and written as degrees, minutes and seconds or as text.

#include "imaging/metadata/text/Rational.h"
#include "platform/types/WinTypes.h"

#include <string>
#include <string_view>

namespace metadata {

class GpsCoordinate {
public:
    GpsCoordinate() = default;
    explicit GpsCoordinate(double decimal) : m_decimal(decimal) {}
    GpsCoordinate(int degrees, int minutes, double seconds, int sign);
    GpsCoordinate(const Rational& degrees, const Rational& minutes, const Rational& seconds, int sign);
    // The first three runs of digits and "." are degrees, minutes and seconds.
    GpsCoordinate(std::u16string_view text, std::size_t maxLength, int sign);

    double GetDecimal() const { return m_decimal; }
    void GetParts(int& degrees, int& minutes, double& seconds, int& sign);
    void GetRationals(Rational& degrees, Rational& minutes, Rational& seconds, int& sign);
    // "D, M' S.ssssss\"" (wide, bounded by capacity); false when it does not fit.
    bool FormatParts(WCHAR* buffer, std::size_t capacity, int* sign);

private:
    void ComputeParts();

    bool m_hasParts = false;
    double m_decimal = 0.0;
    int m_sign = 0;
    int m_degrees = 0;
    int m_minutes = 0;
    double m_seconds = 0.0;
};

// Reads the first three decimal numbers of the text's first `length` characters
// as degrees, minutes and seconds and stores the coordinate with the sign.
inline void ParseGpsCoordinate(GpsCoordinate& coordinate, std::u16string_view text, std::size_t length, int sign)
{
    coordinate = GpsCoordinate(text, length, sign);
}

// Strictly inside the rectangle; a first longitude above the second means the
// rectangle crosses the 180 degree meridian.
bool IsInsideRectangle(const GpsCoordinate& lat1, const GpsCoordinate& lon1, const GpsCoordinate& lat2,
                       const GpsCoordinate& lon2, const GpsCoordinate& lat, const GpsCoordinate& lon);

} // namespace metadata
