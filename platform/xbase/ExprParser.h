#pragma once
// Builds the bound tree of an expression: operator precedence by binding power,
// field names resolved against the scope's tables at once, so a misspelt name
// fails when the expression is made, not on some later row.

#include "platform/xbase/ExprNode.h"

#include <memory>
#include <string_view>

namespace xb {

class ExprScope;

std::unique_ptr<ExprNode> ParseExpr(std::string_view text, const ExprScope& scope);

} // namespace xb
