#include "platform/xbase/ExprLexer.h"

#include "platform/xbase/ExprError.h"

#include <array>
#include <cctype>

namespace xb {

namespace {

bool IsNameStart(char c) { return std::isalpha(static_cast<unsigned char>(c)) || c == '_'; }
bool IsNameChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

std::string Upper(std::string_view s) {
    std::string out(s);
    for (char& c : out)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return out;
}

class Lexer {
public:
    explicit Lexer(std::string_view text) : text_(text) {}

    std::vector<Token> run() {
        std::vector<Token> tokens;
        for (skipBlanks(); pos_ < text_.size(); skipBlanks())
            tokens.push_back(next());
        tokens.push_back({Token::Kind::End, "", text_.size()});
        return tokens;
    }

private:
    void skipBlanks() {
        while (pos_ < text_.size() && std::isspace(static_cast<unsigned char>(text_[pos_])))
            ++pos_;
    }

    [[noreturn]] void fail(const std::string& what, std::size_t at) const {
        throw ExprError(what, at, std::string(text_));
    }

    Token next() {
        const std::size_t start = pos_;
        const char c = text_[pos_];
        if (IsNameStart(c)) {
            while (pos_ < text_.size() && IsNameChar(text_[pos_]))
                ++pos_;
            return {Token::Kind::Name, Upper(text_.substr(start, pos_ - start)), start};
        }
        if (std::isdigit(static_cast<unsigned char>(c)) ||
            (c == '.' && pos_ + 1 < text_.size() && std::isdigit(static_cast<unsigned char>(text_[pos_ + 1]))))
            return number(start);
        if (c == '"' || c == '\'')
            return quoted(start, c);
        if (c == '.')
            return dotted(start);
        return op(start);
    }

    Token number(std::size_t start) {
        while (pos_ < text_.size() && (std::isdigit(static_cast<unsigned char>(text_[pos_])) || text_[pos_] == '.'))
            ++pos_;
        return {Token::Kind::Number, std::string(text_.substr(start, pos_ - start)), start};
    }

    Token quoted(std::size_t start, char quote) {
        const std::size_t end = text_.find(quote, start + 1);
        if (end == std::string_view::npos)
            fail("unterminated string", start);
        pos_ = end + 1;
        return {Token::Kind::String, std::string(text_.substr(start + 1, end - start - 1)), start};
    }

    Token dotted(std::size_t start) {
        const std::size_t end = text_.find('.', start + 1);
        if (end != std::string_view::npos) {
            const std::string word = Upper(text_.substr(start, end - start + 1));
            for (const char* known : {".AND.", ".OR.", ".NOT.", ".T.", ".F.", ".Y.", ".N."})
                if (word == known) {
                    pos_ = end + 1;
                    return {Token::Kind::Op, word, start};
                }
        }
        fail("unknown operator", start);
    }

    Token op(std::size_t start) {
        static constexpr std::array<std::string_view, 5> kTwo = {"<>", "<=", ">=", "->", "!="};
        if (pos_ + 1 < text_.size())
            for (std::string_view two : kTwo)
                if (text_.substr(pos_, 2) == two) {
                    pos_ += 2;
                    return {Token::Kind::Op, std::string(two == "!=" ? "<>" : two), start};
                }
        const char c = text_[pos_];
        if (std::string_view("+-*/=<>$(),#!").find(c) == std::string_view::npos)
            fail(std::string("unexpected character '") + c + "'", start);
        ++pos_;
        if (c == '#')
            return {Token::Kind::Op, "<>", start};
        if (c == '!')
            return {Token::Kind::Op, ".NOT.", start};
        return {Token::Kind::Op, std::string(1, c), start};
    }

    std::string_view text_;
    std::size_t pos_ = 0;
};

} // namespace

std::vector<Token> Tokenize(std::string_view text) { return Lexer(text).run(); }

} // namespace xb
