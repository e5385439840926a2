#include "platform/xbase/Expr.h"

#include "platform/xbase/Calculations.h"
#include "platform/xbase/Errors.h"
#include "platform/xbase/ExprFunctions.h"
#include "platform/xbase/ExprNode.h"
#include "platform/xbase/ExprParser.h"
#include "platform/xbase/ExprScope.h"

#include <algorithm>
#include <cstring>

namespace xb {

namespace {

using Type = ExprValue::Type;

[[noreturn]] void Mismatch(const ExprNode& n, const ExprValue& a, const ExprValue& b) {
    throw Error(kErrExpr, "\"" + n.op + "\" cannot combine " + TypeName(a.type) + " and " + TypeName(b.type));
}

int Sign(auto a, auto b) { return a < b ? -1 : a > b ? 1 : 0; }

int Compare(const ExprNode& n, const ExprValue& a, const ExprValue& b) {
    if (a.type != b.type)
        Mismatch(n, a, b);
    switch (a.type) {
    case Type::Char: return CompareText(a.text, b.text);
    case Type::Number:
        return a.isInteger && b.isInteger ? Sign(a.integer, b.integer) : Sign(a.number(), b.number());
    case Type::Logical: return Sign(int(a.logical), int(b.logical));
    case Type::DateTime: return Sign(a.integer, b.integer);
    }
    return 0;
}

ExprValue Arithmetic(const ExprNode& n, const ExprValue& a, const ExprValue& b) {
    if (n.op == "+" && a.type == Type::Char && b.type == Type::Char)
        return ExprValue::Char(a.text + b.text);
    if (a.type != Type::Number || b.type != Type::Number)
        Mismatch(n, a, b);
    const char op = n.op[0];
    std::int64_t exact = 0;
    if (a.isInteger && b.isInteger) {
        if (op == '+' && !__builtin_add_overflow(a.integer, b.integer, &exact))
            return ExprValue::Integer(exact);
        if (op == '-' && !__builtin_sub_overflow(a.integer, b.integer, &exact))
            return ExprValue::Integer(exact);
        if (op == '*' && !__builtin_mul_overflow(a.integer, b.integer, &exact))
            return ExprValue::Integer(exact);
    }
    switch (op) {
    case '+': return ExprValue::Real(a.number() + b.number());
    case '-': return ExprValue::Real(a.number() - b.number());
    case '*': return ExprValue::Real(a.number() * b.number());
    default:
        if (b.number() == 0)
            throw Error(kErrExpr, "division by zero");
        return ExprValue::Real(a.number() / b.number());
    }
}

bool Logical(const ExprNode& n, const ExprValue& v) {
    if (v.type != Type::Logical)
        throw Error(kErrExpr, "\"" + n.op + "\" needs a logical operand, not " + TypeName(v.type));
    return v.logical;
}

ExprValue Evaluate(const ExprNode& n);

ExprValue Binary(const ExprNode& n) {
    const std::string& op = n.op;
    if (op == ".AND." || op == ".OR.") {
        const bool left = Logical(n, Evaluate(*n.args[0]));
        if (left == (op == ".OR."))
            return ExprValue::Logical(left);
        return ExprValue::Logical(Logical(n, Evaluate(*n.args[1])));
    }
    const ExprValue a = Evaluate(*n.args[0]);
    const ExprValue b = Evaluate(*n.args[1]);
    if (op == "$") {
        if (a.type != Type::Char || b.type != Type::Char)
            Mismatch(n, a, b);
        return ExprValue::Logical(b.text.find(a.text) != std::string::npos);
    }
    if (op == "+" || op == "-" || op == "*" || op == "/")
        return Arithmetic(n, a, b);
    const int c = Compare(n, a, b);
    if (op == "=") return ExprValue::Logical(c == 0);
    if (op == "<>") return ExprValue::Logical(c != 0);
    if (op == "<") return ExprValue::Logical(c < 0);
    if (op == "<=") return ExprValue::Logical(c <= 0);
    if (op == ">") return ExprValue::Logical(c > 0);
    return ExprValue::Logical(c >= 0);
}

ExprValue Unary(const ExprNode& n) {
    const ExprValue v = Evaluate(*n.args[0]);
    if (n.op == ".NOT.")
        return ExprValue::Logical(!Logical(n, v));
    if (v.type != Type::Number)
        throw Error(kErrExpr, "\"-\" needs a numeric operand, not " + std::string(TypeName(v.type)));
    return v.isInteger && v.integer != INT64_MIN ? ExprValue::Integer(-v.integer) : ExprValue::Real(-v.number());
}

ExprValue Calculate(const ExprNode& n) {
    // A calculation that calls itself would otherwise recurse until the stack ends.
    thread_local int depth = 0;
    const auto expr = n.calculations->find(n.op);
    if (!expr)
        throw Error(kErrExpr, "the calculation " + n.op + "() is no longer registered");
    if (depth >= 32)
        throw Error(kErrExpr, "the calculation " + n.op + "() calls itself");
    ++depth;
    struct Leave { ~Leave() { --depth; } } leave;
    return expr->evaluate();
}

ExprValue Evaluate(const ExprNode& n) {
    switch (n.kind) {
    case ExprNode::Kind::Literal: return n.value;
    case ExprNode::Kind::Field: return n.source->fieldValue(n.field);
    case ExprNode::Kind::Unary: return Unary(n);
    case ExprNode::Kind::Binary: return Binary(n);
    case ExprNode::Kind::Calculation: return Calculate(n);
    case ExprNode::Kind::Function: {
        std::vector<ExprValue> args;
        args.reserve(n.args.size());
        for (const auto& a : n.args)
            args.push_back(Evaluate(*a));
        return n.function->call(args, n.source);
    }
    }
    return {};
}

} // namespace

int CompareText(std::string_view left, std::string_view right) {
    const std::size_t common = std::min(left.size(), right.size());
    if (const int c = std::memcmp(left.data(), right.data(), common))
        return c < 0 ? -1 : 1;
    for (std::size_t i = common; i < right.size(); ++i)   // left is padded with blanks
        if (right[i] != ' ')
            return static_cast<unsigned char>(right[i]) > ' ' ? -1 : 1;
    return 0;
}

std::shared_ptr<const Expr> Expr::Compile(std::string_view text, const ExprScope& scope) {
    return std::shared_ptr<const Expr>(new Expr(std::string(text), ParseExpr(text, scope)));
}

Expr::Expr(std::string text, std::unique_ptr<ExprNode> root) : text_(std::move(text)), root_(std::move(root)) {}

Expr::~Expr() = default;

ExprValue Expr::evaluate() const { return Evaluate(*root_); }

ExprValue EvaluateNode(const ExprNode& node) { return Evaluate(node); }

bool Expr::isTrue() const {
    const ExprValue v = evaluate();
    if (v.type != Type::Logical)
        throw Error(kErrExpr, "\"" + text_ + "\" is not a logical expression");
    return v.logical;
}

} // namespace xb
