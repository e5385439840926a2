#include "platform/xbase/ExprParser.h"

#include "platform/xbase/Calculations.h"
#include "platform/xbase/ExprError.h"
#include "platform/xbase/ExprFunctions.h"
#include "platform/xbase/ExprLexer.h"
#include "platform/xbase/ExprScope.h"

#include <charconv>

namespace xb {

namespace {

int BindingPower(const Token& t) {
    if (t.kind != Token::Kind::Op)
        return 0;
    if (t.text == ".OR.")
        return 1;
    if (t.text == ".AND.")
        return 2;
    if (t.text == "=" || t.text == "<>" || t.text == "<" || t.text == "<=" || t.text == ">" || t.text == ">=" ||
        t.text == "$")
        return 4;
    if (t.text == "+" || t.text == "-")
        return 5;
    if (t.text == "*" || t.text == "/")
        return 6;
    return 0;
}

constexpr int kNotPower = 3;
constexpr int kNegatePower = 7;

class Parser {
public:
    Parser(std::string_view text, const ExprScope& scope) : text_(text), tokens_(Tokenize(text)), scope_(scope) {}

    std::unique_ptr<ExprNode> run() {
        auto root = expression(1);
        if (peek().kind != Token::Kind::End)
            fail("unexpected \"" + peek().text + "\"", peek().position);
        return root;
    }

private:
    const Token& peek() const { return tokens_[at_]; }
    const Token& take() { return tokens_[at_ < tokens_.size() - 1 ? at_++ : at_]; }
    bool takeOp(std::string_view op) {
        if (peek().kind == Token::Kind::Op && peek().text == op) {
            ++at_;
            return true;
        }
        return false;
    }
    [[noreturn]] void fail(const std::string& what, std::size_t position) const {
        throw ExprError(what, position, std::string(text_));
    }

    static std::unique_ptr<ExprNode> Make(ExprNode::Kind kind, std::size_t position) {
        auto n = std::make_unique<ExprNode>();
        n->kind = kind;
        n->position = position;
        return n;
    }

    std::unique_ptr<ExprNode> expression(int minPower) {
        auto left = prefix();
        for (int power = BindingPower(peek()); power >= minPower && power > 0; power = BindingPower(peek())) {
            const Token op = take();
            auto node = Make(ExprNode::Kind::Binary, op.position);
            node->op = op.text;
            node->args.push_back(std::move(left));
            node->args.push_back(expression(power + 1));
            left = std::move(node);
        }
        return left;
    }

    std::unique_ptr<ExprNode> prefix() {
        const Token t = take();
        switch (t.kind) {
        case Token::Kind::Number: return number(t);
        case Token::Kind::String: {
            auto n = Make(ExprNode::Kind::Literal, t.position);
            n->value = ExprValue::Char(t.text);
            return n;
        }
        case Token::Kind::Name: return name(t);
        case Token::Kind::End: fail("the expression ends too early", t.position);
        case Token::Kind::Op: break;
        }
        if (t.text == ".T." || t.text == ".F." || t.text == ".Y." || t.text == ".N.") {
            auto n = Make(ExprNode::Kind::Literal, t.position);
            n->value = ExprValue::Logical(t.text == ".T." || t.text == ".Y.");
            return n;
        }
        if (t.text == "(") {
            auto inner = expression(1);
            if (!takeOp(")"))
                fail("expected \")\"", peek().position);
            return inner;
        }
        if (t.text == ".NOT." || t.text == "-") {
            auto n = Make(ExprNode::Kind::Unary, t.position);
            n->op = t.text;
            n->args.push_back(expression(t.text == "-" ? kNegatePower : kNotPower));
            return n;
        }
        if (t.text == "+")
            return expression(kNegatePower);
        fail("unexpected \"" + t.text + "\"", t.position);
    }

    std::unique_ptr<ExprNode> number(const Token& t) {
        auto n = Make(ExprNode::Kind::Literal, t.position);
        const char* first = t.text.data();
        const char* last = first + t.text.size();
        if (t.text.find('.') == std::string::npos) {
            std::int64_t i = 0;
            if (std::from_chars(first, last, i).ec != std::errc())
                fail("number out of range", t.position);
            n->value = ExprValue::Integer(i);
        } else {
            double d = 0;
            if (std::from_chars(first, last, d).ptr != last)
                fail("malformed number", t.position);
            n->value = ExprValue::Real(d);
        }
        return n;
    }

    std::unique_ptr<ExprNode> name(const Token& t) {
        if (takeOp("->")) {
            const Token field = take();
            if (field.kind != Token::Kind::Name)
                fail("expected a column name after \"->\"", field.position);
            return fieldNode(t.text, field);
        }
        if (takeOp("("))
            return call(t);
        return fieldNode("", t);
    }

    std::unique_ptr<ExprNode> fieldNode(const std::string& alias, const Token& field) {
        const RowSource* source = scope_.source(alias);
        if (!source)
            fail("unknown alias \"" + alias + "\"", field.position);
        const int index = source->fieldIndex(field.text);
        if (index < 0)
            fail("unknown column \"" + field.text + "\"", field.position);
        auto n = Make(ExprNode::Kind::Field, field.position);
        n->source = source;
        n->field = index;
        return n;
    }

    std::unique_ptr<ExprNode> call(const Token& t) {
        std::vector<std::unique_ptr<ExprNode>> args;
        if (!takeOp(")")) {
            do
                args.push_back(expression(1));
            while (takeOp(","));
            if (!takeOp(")"))
                fail("expected \")\"", peek().position);
        }
        if (const FunctionInfo* f = FindFunction(t.text)) {
            const int count = static_cast<int>(args.size());
            if (count < f->minArgs || count > f->maxArgs)
                fail("wrong number of arguments for " + t.text, t.position);
            auto n = Make(ExprNode::Kind::Function, t.position);
            n->function = f;
            n->source = scope_.source("");
            n->args = std::move(args);
            return n;
        }
        const Calculations* calcs = scope_.calculations();
        if (!calcs || !calcs->find(t.text))
            fail("unknown function \"" + t.text + "\"", t.position);
        if (!args.empty())
            fail("a calculation takes no arguments", t.position);
        auto n = Make(ExprNode::Kind::Calculation, t.position);
        n->op = t.text;
        n->calculations = calcs;
        return n;
    }

    std::string_view text_;
    std::vector<Token> tokens_;
    std::size_t at_ = 0;
    const ExprScope& scope_;
};

} // namespace

std::unique_ptr<ExprNode> ParseExpr(std::string_view text, const ExprScope& scope) {
    return Parser(text, scope).run();
}

} // namespace xb
