#include "platform/xbase/ExprValue.h"

#include <cmath>

namespace xb {

ExprValue ExprValue::Real(double d) {
    // Integral results stay exact integers, so 64-bit IDs compare exactly.
    if (std::isfinite(d) && d == std::trunc(d) && std::fabs(d) < 9.2e18)
        return Integer(static_cast<std::int64_t>(d));
    ExprValue v;
    v.type = Type::Number;
    v.isInteger = false;
    v.real = d;
    return v;
}

const char* TypeName(ExprValue::Type type) {
    switch (type) {
    case ExprValue::Type::Char: return "character";
    case ExprValue::Type::Number: return "numeric";
    case ExprValue::Type::Logical: return "logical";
    case ExprValue::Type::DateTime: return "date-time";
    }
    return "?";
}

} // namespace xb
