#pragma once
// The parsed and bound form of an expression.

#include "platform/xbase/ExprValue.h"

#include <memory>
#include <string>
#include <vector>

namespace xb {

class Calculations;
class RowSource;
struct FunctionInfo;

struct ExprNode {
    enum class Kind { Literal, Field, Unary, Binary, Function, Calculation };

    Kind kind = Kind::Literal;
    std::string op;                                 // operators; calculation names
    ExprValue value;                                // literals
    std::vector<std::unique_ptr<ExprNode>> args;
    const RowSource* source = nullptr;              // fields, and the row of DELETED() and RECNO()
    int field = -1;
    const FunctionInfo* function = nullptr;
    const Calculations* calculations = nullptr;
    std::size_t position = 0;
};

} // namespace xb
