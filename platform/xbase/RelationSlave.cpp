#include "platform/xbase/RelationSlave.h"

#include "platform/xbase/Errors.h"
#include "platform/xbase/Table.h"

namespace xb {

RelationSlave::RelationSlave(Table& table, const RelationSlave* parent, std::shared_ptr<const Expr> masterExpr,
                             std::string tag)
    : table_(&table), parent_(parent), masterExpr_(std::move(masterExpr)), tag_(std::move(tag)) {}

int RelationSlave::blank() {
    matched_ = false;
    const int code = table_->go(0);
    return code == kEof ? kSuccess : code;
}

int RelationSlave::relate(bool parentMatched, bool last) {
    // A blank parent row has no value to seek with: its blank fields would match
    // rows keyed 0 or blank.
    if (!parentMatched)
        return blank();
    sought_ = masterExpr_->evaluate();
    // Another caller may have moved the table to a different tag between rows.
    if (const int code = table_->selectTag(tag_); code != kSuccess)
        return code;
    // An exact slave stands on its first match whichever way the relation walks.
    const bool toLast = last && type == MatchType::Scan;
    const int code = table_->seekMatch(sought_, toLast ? Table::Match::Last : Table::Match::First);
    if (code < 0)
        return code;
    if (code != kSuccess)
        return blank();
    matched_ = true;
    return kSuccess;
}

int RelationSlave::step(bool forward) {
    const int code = table_->seekMatch(sought_, forward ? Table::Match::Next : Table::Match::Previous);
    if (code < 0)
        return code;
    return code == kSuccess ? kSuccess : kAfter;
}

} // namespace xb
