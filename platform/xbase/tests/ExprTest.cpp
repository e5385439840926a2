#include "platform/xbase/DateTime.h"
#include "platform/xbase/Expr.h"
#include "platform/xbase/ExprError.h"
#include "platform/xbase/tests/ExprTestRow.h"

#include <gtest/gtest.h>

#include <cstdio>

namespace {

using xb::DateTime;
using xb::ExprValue;

std::string Show(const ExprValue& v) {
    char buf[64];
    switch (v.type) {
    case ExprValue::Type::Char: return "\"" + v.text + "\"";
    case ExprValue::Type::Logical: return v.logical ? ".T." : ".F.";
    case ExprValue::Type::DateTime: return "DT" + std::to_string(v.integer);
    case ExprValue::Type::Number:
        if (v.isInteger)
            return std::to_string(v.integer);
        std::snprintf(buf, sizeof buf, "%.17g", v.real);
        return buf;
    }
    return "?";
}

std::string Padded(const std::string& s, std::size_t n) { return s + std::string(n - s.size(), ' '); }

const std::int64_t kWhen = DateTime::FromCivil(2024, 1, 31, 10, 20, 30, 400).totalMs();

xbtest::TestRow RowA() {
    xbtest::TestRow r;
    r.fields = {{"NAME", ExprValue::Char(Padded("Müller photo", 20))},
                {"ID", ExprValue::Integer(123456789012)},
                {"COUNT", ExprValue::Integer(-5)},
                {"TAGGED", ExprValue::Integer(1)},
                {"QELONLINE", ExprValue::Integer(0)},
                {"WHEN", ExprValue::DateTimeMs(kWhen)}};
    r.number = 7;
    return r;
}

xbtest::TestRow RowB() {
    xbtest::TestRow r = RowA();
    r.fields[0].second = ExprValue::Char(std::string(20, ' '));
    r.fields[3].second = ExprValue::Integer(0);
    r.fields[4].second = ExprValue::Integer(1);
    r.isDeleted = true;
    return r;
}

struct Case {
    const char* expr;
    char row;   // 'A' or 'B'
    std::string expected;
};

class ExprCaseTest : public ::testing::TestWithParam<Case> {};

TEST_P(ExprCaseTest, Evaluates) {
    const xbtest::TestRow a = RowA(), b = RowB();
    xbtest::TestScope scope;
    scope.own = GetParam().row == 'A' ? &a : &b;
    const auto expr = xb::Expr::Compile(GetParam().expr, scope);
    EXPECT_EQ(Show(expr->evaluate()), GetParam().expected) << GetParam().expr;
}

INSTANTIATE_TEST_SUITE_P(Texts, ExprCaseTest, ::testing::Values(
    // Expressions the catalogue builds
    Case{"(PADR(LTRIM(NAME),1) <> ' ') .AND. .NOT. DELETED()", 'A', ".T."},
    Case{"(PADR(LTRIM(NAME),1) <> ' ') .AND. .NOT. DELETED()", 'B', ".F."},
    Case{"LEFT(UPPER(NAME), 240)", 'A', "\"MÜLLER PHOTO       \""},
    Case{"LEFT(UPPER(NAME), 6)", 'A', "\"MÜLLE\""},
    Case{"TAGGED > 0 .AND. .NOT. DELETED()", 'A', ".T."},
    Case{"TAGGED > 0 .AND. .NOT. DELETED()", 'B', ".F."},
    Case{"QELONLINE = 0", 'A', ".T."},
    Case{"QELONLINE = 0", 'B', ".F."},
    Case{"COUNT = -5", 'A', ".T."},
    Case{"ID = 123456789012", 'A', ".T."},
    Case{"UPPER(NAME)", 'A', "\"MÜLLER PHOTO       \""},
    Case{"\"o\" + '\"' + \"k\"", 'A', "\"o\"k\""},
    Case{"STRZERO(42, 5)", 'A', "\"00042\""},
    Case{"STRZERO(-42, 5)", 'A', "\"-0042\""},
    Case{"STRZERO(123456, 3)", 'A', "\"***\""},
    Case{"STRZERO(ID, 12)", 'A', "\"123456789012\""},
    Case{"DATETIME(2024, 1, 31, 10, 20, 30, 400) = WHEN", 'A', ".T."},
    Case{"DATETIME(2024, 1, 31, 10, 20, 30, 401) > WHEN", 'A', ".T."},
    Case{"DATETIME(2024, 1, 31)", 'A', "DT" + std::to_string(DateTime::FromCivil(2024, 1, 31).totalMs())},
    Case{"WHEN >= DATETIME(2024, 1, 31) .AND. WHEN < DATETIME(2024, 2, 1)", 'A', ".T."},
    // Comparison of text with exact comparison off
    Case{"'ABC' = 'AB'", 'A', ".T."},
    Case{"'AB' = 'ABC'", 'A', ".F."},
    Case{"'AB' = \"AB \"", 'A', ".T."},
    Case{"'AB' <> 'ABC'", 'A', ".T."},
    Case{"'x' = ''", 'A', ".T."},
    Case{"'' = 'x'", 'A', ".F."},
    Case{"NAME = 'Müller'", 'A', ".T."},
    Case{"NAME = 'Müllers'", 'A', ".F."},
    Case{"'abc' < 'abd'", 'A', ".T."},
    Case{"'b' > 'abc'", 'A', ".T."},
    Case{"'ABC' >= 'AB'", 'A', ".T."},
    Case{"'AB' < 'AB!'", 'A', ".T."},
    Case{"'ab' $ 'xaby'", 'A', ".T."},
    Case{"'ba' $ 'xaby'", 'A', ".F."},
    Case{"'' $ 'x'", 'A', ".T."},
    Case{"'ü' $ NAME", 'A', ".T."},
    // Text functions on UTF-8
    Case{"'😀' + 'x'", 'A', "\"😀x\""},
    Case{"LEFT('😀x', 4)", 'A', "\"😀\""},
    Case{"UPPER('straße ǆ')", 'A', "\"STRAßE Ǆ\""},
    Case{"UPPER('ąćęłńóśźż')", 'A', "\"ĄĆĘŁŃÓŚŹŻ\""},
    Case{"UPPER('𐐨a')", 'A', "\"𐐀A\""},
    Case{"PADR('ab', 4)", 'A', "\"ab  \""},
    Case{"PADR('abcdef', 3)", 'A', "\"abc\""},
    Case{"PADR('ab', 4, '*')", 'A', "\"ab**\""},
    Case{"LTRIM('  a  ')", 'A', "\"a  \""},
    Case{"RTRIM('  a  ')", 'A', "\"  a\""},
    Case{"TRIM(NAME) + '|'", 'A', "\"Müller photo|\""},
    Case{"LTRIM('   ')", 'A', "\"\""},
    Case{"STR(42)", 'A', "\"        42\""},
    Case{"STR(3.5, 6, 2)", 'A', "\"  3.50\""},
    Case{"STR(-3.5, 3, 1)", 'A', "\"***\""},
    Case{"IIF(COUNT < 0, 'neg', 'pos')", 'A', "\"neg\""},
    // Numbers: exact 64-bit integers, doubles when needed
    Case{"9007199254740993 > 9007199254740992", 'A', ".T."},
    Case{"9223372036854775807 > 9223372036854775806", 'A', ".T."},
    Case{"9223372036854775807 + 1 > 9223372036854775807", 'A', ".F."},
    Case{"9223372036854775807 - 1", 'A', "9223372036854775806"},
    Case{"COUNT + 1", 'A', "-4"},
    Case{"COUNT * 2 / 4", 'A', "-2.5"},
    Case{"-COUNT", 'A', "5"},
    Case{"- -COUNT", 'A', "-5"},
    Case{"1 + 2 * 3", 'A', "7"},
    Case{"(1 + 2) * 3", 'A', "9"},
    Case{"7 / 2", 'A', "3.5"},
    Case{"0.5 + 0.5", 'A', "1"},
    Case{"1.5 = 1.5", 'A', ".T."},
    Case{"2 > 1.5", 'A', ".T."},
    // Logic, precedence and the other spellings
    Case{".T. .OR. 1 / 0 = 1", 'A', ".T."},
    Case{".F. .AND. 1 / 0 = 1", 'A', ".F."},
    Case{".NOT. .T. .OR. .T.", 'A', ".T."},
    Case{".NOT. (.T. .OR. .T.)", 'A', ".F."},
    Case{".T. .OR. .F. .AND. .F.", 'A', ".T."},
    Case{"1 # 2", 'A', ".T."},
    Case{"1 != 1", 'A', ".F."},
    Case{"!DELETED()", 'B', ".F."},
    Case{"name = 'M' .and. .not. deleted()", 'A', ".T."},
    Case{"RECNO()", 'A', "7"},
    Case{"RECNO() > 6 .AND. ID > 0", 'A', ".T."}));

struct BadText {
    const char* expr;
    std::size_t position;
};

class ExprSyntaxTest : public ::testing::TestWithParam<BadText> {};

TEST_P(ExprSyntaxTest, ReportsWhereTheFaultIs) {
    const xbtest::TestRow a = RowA();
    xbtest::TestScope scope;
    scope.own = &a;
    try {
        xb::Expr::Compile(GetParam().expr, scope);
        FAIL() << GetParam().expr << " compiled";
    } catch (const xb::ExprError& e) {
        EXPECT_EQ(e.position(), GetParam().position) << e.what();
        EXPECT_EQ(e.code(), xb::kErrExpr);
    }
}

INSTANTIATE_TEST_SUITE_P(Texts, ExprSyntaxTest, ::testing::Values(
    BadText{"NAME +", 6}, BadText{"UPPER(NAME", 10}, BadText{"NOSUCH = 1", 0}, BadText{"ID = 'abc", 5},
    BadText{"LEFT(NAME)", 0}, BadText{"1 @ 2", 2}, BadText{"other->NAME", 7}, BadText{"NAME .XOR. 1", 5},
    BadText{"Nothing()", 0}, BadText{"(1 + 2", 6}, BadText{"1 2", 2}, BadText{"99999999999999999999", 0},
    BadText{"DATETIME(1, 2)", 0}, BadText{"a->", 3}));

TEST(ExprEvaluation, TypeFaultsAreErrorsNotGuesses) {
    const xbtest::TestRow a = RowA();
    xbtest::TestScope scope;
    scope.own = &a;
    for (const char* text : {"NAME + 1", "1 / 0", "WHEN = 5", ".NOT. NAME", "UPPER(ID)", "IIF(1, 2, 3)"}) {
        const auto expr = xb::Expr::Compile(text, scope);
        EXPECT_THROW(expr->evaluate(), xb::Error) << text;
    }
    EXPECT_THROW(xb::Expr::Compile("NAME", scope)->isTrue(), xb::Error);
}

} // namespace
