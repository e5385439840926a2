#pragma once
// A value met while evaluating an expression: character bytes (UTF-8), a number
// (exact 64-bit integer while integral, double otherwise), a logical or a
// date-time in milliseconds of the Julian day count.

#include <cstdint>
#include <string>

namespace xb {

struct ExprValue {
    enum class Type { Char, Number, Logical, DateTime };

    Type type = Type::Char;
    std::string text;
    std::int64_t integer = 0;   // numbers while integral; date-times in ms
    double real = 0;
    bool isInteger = true;
    bool logical = false;

    static ExprValue Char(std::string s) { ExprValue v; v.text = std::move(s); return v; }
    static ExprValue Integer(std::int64_t i) { ExprValue v; v.type = Type::Number; v.integer = i; v.real = double(i); return v; }
    static ExprValue Real(double d);
    static ExprValue Logical(bool b) { ExprValue v; v.type = Type::Logical; v.logical = b; return v; }
    static ExprValue DateTimeMs(std::int64_t ms) { ExprValue v; v.type = Type::DateTime; v.integer = ms; return v; }

    double number() const noexcept { return isInteger ? double(integer) : real; }
};

const char* TypeName(ExprValue::Type type);

} // namespace xb
