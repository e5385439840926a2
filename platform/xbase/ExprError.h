#pragma once
// A fault in an expression's text, with the byte position where it was found.

#include "platform/xbase/Errors.h"

#include <string>

namespace xb {

class ExprError : public Error {
public:
    ExprError(const std::string& what, std::size_t position, const std::string& text)
        : Error(kErrExpr, what + " at position " + std::to_string(position + 1) + " of \"" + text + "\""),
          position_(position) {}
    std::size_t position() const noexcept { return position_; }

private:
    std::size_t position_;
};

} // namespace xb
