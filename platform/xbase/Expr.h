#pragma once
// A compiled expression, bound to the tables of the scope it was made in; it
// reads their current rows whenever it is evaluated.

#include "platform/xbase/ExprValue.h"

#include <memory>
#include <string>
#include <string_view>

namespace xb {

class ExprScope;
struct ExprNode;

class Expr {
public:
    // Throws ExprError with the position of the first fault.
    static std::shared_ptr<const Expr> Compile(std::string_view text, const ExprScope& scope);
    ~Expr();

    ExprValue evaluate() const;
    bool isTrue() const;   // for filters and queries: refuses a non-logical result
    const std::string& text() const noexcept { return text_; }
    // The parsed form, for callers that reason about an expression's shape.
    const ExprNode& root() const noexcept { return *root_; }

private:
    Expr(std::string text, std::unique_ptr<ExprNode> root);

    std::string text_;
    std::unique_ptr<ExprNode> root_;
};

// Compares character values the way `=` does while exact comparison is off: the
// left side is cut or blank-padded to the right side's length, so "ABC" = "AB"
// holds and "AB" = "ABC" does not.
int CompareText(std::string_view left, std::string_view right);

// The value of one part of a parsed expression.
ExprValue EvaluateNode(const ExprNode& node);

} // namespace xb
