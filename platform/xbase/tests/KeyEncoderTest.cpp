#include "platform/xbase/CaseFold.h"
#include "platform/xbase/DateTime.h"
#include "platform/xbase/Errors.h"
#include "platform/xbase/Expr.h"
#include "platform/xbase/KeyEncoder.h"
#include "platform/xbase/tests/ExprTestRow.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <random>

namespace {

using xb::ExprValue;

// Sorting by encoded key must give the order of the values themselves.
template <typename T, typename Encode, typename Less>
void ExpectKeysSortAsValues(std::vector<T> values, Encode encode, Less less) {
    std::vector<std::pair<std::string, T>> keyed;
    for (const T& v : values)
        keyed.emplace_back(encode(v), v);
    std::sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (std::size_t i = 1; i < keyed.size(); ++i) {
        ASSERT_FALSE(less(keyed[i].second, keyed[i - 1].second)) << "keys out of value order at " << i;
        if (keyed[i].first == keyed[i - 1].first) {
            ASSERT_FALSE(less(keyed[i - 1].second, keyed[i].second)) << "distinct values share a key";
        }
    }
}

TEST(KeyEncoder, NumbersSortAsValues) {
    std::mt19937_64 rng(11);
    std::vector<double> values = {0.0, -0.0, 1.0, -1.0, 1e-300, -1e-300, 1e300, -1e300,
                                  std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity(),
                                  9007199254740992.0, 9007199254740991.0, -9007199254740992.0};
    std::uniform_real_distribution<double> wide(-1e12, 1e12);
    for (int i = 0; i < 20000; ++i) {
        values.push_back(wide(rng));
        values.push_back(std::ldexp(static_cast<double>(static_cast<std::int64_t>(rng())), -static_cast<int>(rng() % 80)));
        values.push_back(static_cast<double>(static_cast<std::int64_t>(rng() >> 11)) * (i % 2 ? 1 : -1));
    }
    ExpectKeysSortAsValues(values, xb::EncodeNumberKey, std::less<double>());
}

TEST(KeyEncoder, DateTimesSortAsValues) {
    std::mt19937_64 rng(12);
    std::vector<std::int64_t> values = {0, 1, -1, xb::DateTime::FromCivil(1601, 1, 1).totalMs(),
                                        xb::DateTime::FromCivil(9999, 12, 31, 23, 59, 59, 999).totalMs()};
    for (int i = 0; i < 20000; ++i)
        values.push_back(static_cast<std::int64_t>(rng() % (3'000'000ULL * 86'400'000ULL)) - 86'400'000LL * 1000);
    ExpectKeysSortAsValues(values, xb::EncodeDateTimeKey, std::less<std::int64_t>());
    for (const std::int64_t v : values)
        ASSERT_EQ(xb::DecodeDateTimeKey(xb::EncodeDateTimeKey(v)).totalMs(), v) << "a walk reads the value back";
}

TEST(KeyEncoder, TextKeysSortAsPaddedBytesWhateverTheScript) {
    std::mt19937 rng(13);
    const std::vector<std::string> pieces = {"a", "B", "é", "Ü", "ß", "漢", "😀", " ", "z", "Ж", "0"};
    std::vector<std::string> values;
    for (int i = 0; i < 5000; ++i) {
        std::string s;
        for (int n = rng() % 6; n > 0; --n)
            s += pieces[rng() % pieces.size()];
        values.push_back(xb::UpperUtf8(s));
    }
    const auto encode = [](const std::string& s) { return xb::EncodeCharKey(s, 40); };
    const auto less = [](const std::string& a, const std::string& b) { return xb::CompareText(a, b) < 0 && xb::CompareText(b, a) > 0; };
    ExpectKeysSortAsValues(values, encode, less);
}

TEST(KeyEncoder, SpecFollowsTheSampleAndRefusesOtherTypes) {
    EXPECT_EQ(xb::KeySpec::For(ExprValue::Char(std::string(240, ' '))).length, 240);
    EXPECT_THROW(xb::KeySpec::For(ExprValue::Char(std::string(241, ' '))), xb::Error);
    const xb::KeySpec number = xb::KeySpec::For(ExprValue::Integer(5));
    EXPECT_EQ(xb::EncodeKey(ExprValue::Integer(5), number), xb::EncodeNumberKey(5.0));
    EXPECT_THROW(xb::EncodeKey(ExprValue::Char("5"), number), xb::Error);
    EXPECT_EQ(xb::EncodeKey(ExprValue::Char("ab"), xb::KeySpec::For(ExprValue::Char("xyzw"))), "ab  ");
}

TEST(ExprScopes, AliasReadsTheRelatedRowsCurrentValue) {
    xbtest::TestRow master, slave;
    master.fields = {{"ID", ExprValue::Integer(1)}};
    slave.fields = {{"TITLE", ExprValue::Char("first")}};
    xbtest::TestScope scope;
    scope.own = &master;
    scope.aliases["COLLECTION"] = &slave;
    const auto expr = xb::Expr::Compile("UPPER(collection->TITLE) + STR(ID, 2)", scope);
    EXPECT_EQ(expr->evaluate().text, "FIRST 1");
    slave.fields[0].second = ExprValue::Char("second");
    master.fields[0].second = ExprValue::Integer(2);
    EXPECT_EQ(expr->evaluate().text, "SECOND 2");
}

TEST(ExprScopes, ReRegisteredCalculationReplacesTheOldOne) {
    xbtest::TestRow row;
    row.fields = {{"WHEN", ExprValue::DateTimeMs(xb::DateTime::FromCivil(2020, 5, 1).totalMs())}};
    xbtest::TestScope scope;
    scope.own = &row;
    scope.calcs.set("DateExpr", xb::Expr::Compile("WHEN >= DATETIME(2020, 1, 1)", scope));
    const auto user = xb::Expr::Compile("DateExpr() .AND. .NOT. DELETED()", scope);
    EXPECT_TRUE(user->isTrue());
    scope.calcs.set("DATEEXPR", xb::Expr::Compile("WHEN >= DATETIME(2021, 1, 1)", scope));
    EXPECT_FALSE(user->isTrue()) << "a compiled expression must not keep the stale calculation";
    EXPECT_FALSE(xb::Expr::Compile("DateExpr()", scope)->isTrue());
    scope.calcs.clear();
    EXPECT_THROW(user->evaluate(), xb::Error);
    EXPECT_THROW(xb::Expr::Compile("DateExpr()", scope), xb::Error);
}

TEST(ExprScopes, CalculationCallingItselfFailsInsteadOfRecursingForever) {
    xbtest::TestRow row;
    row.fields = {{"N", ExprValue::Integer(1)}};
    xbtest::TestScope scope;
    scope.own = &row;
    scope.calcs.set("Loop", xb::Expr::Compile("N > 0", scope));
    scope.calcs.set("Loop", xb::Expr::Compile("Loop()", scope));
    EXPECT_THROW(xb::Expr::Compile("Loop()", scope)->evaluate(), xb::Error);
}

} // namespace
