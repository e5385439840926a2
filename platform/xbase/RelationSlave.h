#pragma once
// One slave of a relation: a table that follows its parent's current row
// through one of its tags, sought with the value of an expression evaluated on
// the parent's row.

#include "platform/xbase/Expr.h"
#include "platform/xbase/ExprValue.h"

#include <memory>
#include <string>

namespace xb {

class Table;

// Exact: the first matching row only. Scan: every matching row in turn, each
// making a composite row of its own.
enum class MatchType { Exact, Scan };
// What a parent row without a match becomes: kept with a blank slave row, or
// left out of the relation.
enum class Unmatched { Blank, Skip };

class RelationSlave {
public:
    RelationSlave(Table& table, const RelationSlave* parent, std::shared_ptr<const Expr> masterExpr, std::string tag);

    Table& table() const noexcept { return *table_; }
    const RelationSlave* parent() const noexcept { return parent_; }
    const Expr& masterExpr() const noexcept { return *masterExpr_; }
    const std::string& tagName() const noexcept { return tag_; }

    MatchType type = MatchType::Exact;
    Unmatched unmatched = Unmatched::Blank;

    // Whether the slave stands on a matching row rather than a blank one.
    bool matched() const noexcept { return matched_; }
    // Follows the parent's current row to its first matching row (its last with
    // `last`), or a blank row. 0 or a failure.
    int relate(bool parentMatched, bool last);
    // A scan slave's next (`forward`) or previous matching row: 0 when there is
    // one, kAfter when not (the slave then stands nowhere useful), or a failure.
    int step(bool forward);

private:
    int blank();

    Table* table_;
    const RelationSlave* parent_;
    std::shared_ptr<const Expr> masterExpr_;
    std::string tag_;
    ExprValue sought_;
    bool matched_ = false;
};

} // namespace xb
