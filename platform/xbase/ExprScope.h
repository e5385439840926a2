#pragma once
// What an expression's names refer to: the rows of tables (its own table, or a
// related table by alias) and the engine's named calculations.

#include "platform/xbase/ExprValue.h"

#include <cstdint>
#include <string_view>

namespace xb {

class Calculations;

// The current row of one table as expressions read it.
class RowSource {
public:
    virtual ~RowSource() = default;
    virtual int fieldIndex(std::string_view name) const = 0;   // -1 when absent
    virtual ExprValue fieldValue(int index) const = 0;
    virtual bool deleted() const = 0;
    virtual std::uint32_t recno() const = 0;
};

class ExprScope {
public:
    virtual ~ExprScope() = default;
    // Empty alias: the table the expression belongs to. Null when unknown.
    virtual const RowSource* source(std::string_view alias) const = 0;
    virtual const Calculations* calculations() const { return nullptr; }
};

} // namespace xb
