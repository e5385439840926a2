#pragma once
// Splits an expression into tokens: names, numbers, quoted strings, operators
// and the dotted words (.AND., .OR., .NOT., .T., .F.).

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace xb {

struct Token {
    enum class Kind { Name, Number, String, Op, End };
    Kind kind = Kind::End;
    std::string text;       // names and dotted words upper-cased; strings unquoted
    std::size_t position = 0;
};

std::vector<Token> Tokenize(std::string_view text);

} // namespace xb
