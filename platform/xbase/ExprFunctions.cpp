#include "platform/xbase/ExprFunctions.h"

#include "platform/xbase/CaseFold.h"
#include "platform/xbase/DateTime.h"
#include "platform/xbase/Errors.h"
#include "platform/xbase/ExprScope.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace xb {

namespace {

using Args = std::vector<ExprValue>;

const std::string& Text(const Args& a, std::size_t i, const char* fn) {
    if (a[i].type != ExprValue::Type::Char)
        throw Error(kErrExpr, std::string(fn) + ": argument " + std::to_string(i + 1) + " must be character");
    return a[i].text;
}

double Number(const Args& a, std::size_t i, const char* fn) {
    if (a[i].type != ExprValue::Type::Number)
        throw Error(kErrExpr, std::string(fn) + ": argument " + std::to_string(i + 1) + " must be numeric");
    return a[i].number();
}

std::size_t Count(const Args& a, std::size_t i, const char* fn) {
    return static_cast<std::size_t>(std::clamp(Number(a, i, fn), 0.0, 65535.0));
}

const RowSource& Row(const RowSource* row, const char* fn) {
    if (!row)
        throw Error(kErrExpr, std::string(fn) + "() needs a table");
    return *row;
}

// A number right-aligned in `width` characters; asterisks when it does not fit,
// as the column would show it.
std::string Formatted(double value, std::size_t width, std::size_t decimals, char fill) {
    char buf[400];
    std::snprintf(buf, sizeof buf, "%.*f", static_cast<int>(std::min<std::size_t>(decimals, 30)), value);
    std::string s = buf;
    if (s.size() > width)
        return std::string(width, '*');
    if (fill == '0' && !s.empty() && s[0] == '-')
        return "-" + std::string(width - s.size(), '0') + s.substr(1);
    return std::string(width - s.size(), fill) + s;
}

ExprValue Upper(const Args& a, const RowSource*) { return ExprValue::Char(UpperUtf8(Text(a, 0, "UPPER"))); }

ExprValue Left(const Args& a, const RowSource*) {
    const std::string& s = Text(a, 0, "LEFT");
    return ExprValue::Char(s.substr(0, Count(a, 1, "LEFT")));
}

ExprValue Padr(const Args& a, const RowSource*) {
    std::string s = Text(a, 0, "PADR");
    const std::size_t n = Count(a, 1, "PADR");
    const char pad = a.size() > 2 && !Text(a, 2, "PADR").empty() ? a[2].text[0] : ' ';
    s.resize(n, pad);
    return ExprValue::Char(std::move(s));
}

ExprValue Ltrim(const Args& a, const RowSource*) {
    const std::string& s = Text(a, 0, "LTRIM");
    const auto first = s.find_first_not_of(' ');
    return ExprValue::Char(first == std::string::npos ? "" : s.substr(first));
}

ExprValue Rtrim(const Args& a, const RowSource*) {
    const std::string& s = Text(a, 0, "RTRIM");
    const auto last = s.find_last_not_of(' ');
    return ExprValue::Char(last == std::string::npos ? "" : s.substr(0, last + 1));
}

ExprValue Strzero(const Args& a, const RowSource*) {
    const std::size_t decimals = a.size() > 2 ? Count(a, 2, "STRZERO") : 0;
    return ExprValue::Char(Formatted(Number(a, 0, "STRZERO"), Count(a, 1, "STRZERO"), decimals, '0'));
}

ExprValue Str(const Args& a, const RowSource*) {
    const std::size_t width = a.size() > 1 ? Count(a, 1, "STR") : 10;
    const std::size_t decimals = a.size() > 2 ? Count(a, 2, "STR") : 0;
    return ExprValue::Char(Formatted(Number(a, 0, "STR"), width, decimals, ' '));
}

ExprValue Deleted(const Args&, const RowSource* row) { return ExprValue::Logical(Row(row, "DELETED").deleted()); }
ExprValue Recno(const Args&, const RowSource* row) { return ExprValue::Integer(Row(row, "RECNO").recno()); }

ExprValue Iif(const Args& a, const RowSource*) {
    if (a[0].type != ExprValue::Type::Logical)
        throw Error(kErrExpr, "IIF: argument 1 must be logical");
    return a[0].logical ? a[1] : a[2];
}

ExprValue MakeDateTime(const Args& a, const RowSource*) {
    int parts[7] = {0, 1, 1, 0, 0, 0, 0};
    for (std::size_t i = 0; i < a.size(); ++i)
        parts[i] = static_cast<int>(Number(a, i, "DATETIME"));
    return ExprValue::DateTimeMs(
        DateTime::FromCivil(parts[0], parts[1], parts[2], parts[3], parts[4], parts[5], parts[6]).totalMs());
}

constexpr FunctionInfo kFunctions[] = {
    {"UPPER", 1, 1, Upper},     {"LEFT", 2, 2, Left},         {"PADR", 2, 3, Padr},
    {"LTRIM", 1, 1, Ltrim},     {"RTRIM", 1, 1, Rtrim},       {"TRIM", 1, 1, Rtrim},
    {"STRZERO", 2, 3, Strzero}, {"STR", 1, 3, Str},           {"DELETED", 0, 0, Deleted},
    {"RECNO", 0, 0, Recno},     {"IIF", 3, 3, Iif},           {"DATETIME", 3, 7, MakeDateTime},
};

} // namespace

const FunctionInfo* FindFunction(std::string_view upperName) {
    for (const FunctionInfo& f : kFunctions)
        if (upperName == f.name)
            return &f;
    return nullptr;
}

} // namespace xb
