#include "platform/xbase/Tag.h"

#include "platform/xbase/Errors.h"

#include <cctype>
#include <charconv>

namespace xb {

Tag::Tag(IndexFile& file, std::size_t index, const ExprScope& scope)
    : file_(&file), index_(index), tree_(file, index), key_(Expr::Compile(def().expr, scope)),
      filter_(def().filter.empty() ? nullptr : Expr::Compile(def().filter, scope)) {}

std::optional<std::string> Tag::entryKey() const {
    if (filter_ && !filter_->isTrue())
        return std::nullopt;
    return EncodeKey(key_->evaluate(), def().spec);
}

std::string Tag::seekKey(std::string_view text) const {
    switch (def().spec.type) {
    case KeySpec::Type::Char: return std::string(text.substr(0, def().spec.length));
    case KeySpec::Type::Number: {
        double value = 0;
        const auto end = text.data() + text.size();
        if (std::from_chars(text.data(), end, value).ptr != end)
            throw Error(kErrExpr, "\"" + std::string(text) + "\" is not a number for tag " + def().name);
        return EncodeNumberKey(value);
    }
    default: return std::string(text);
    }
}

std::string Tag::valueKey(const ExprValue& value) const {
    if (value.type == ExprValue::Type::Char)
        return seekKey(value.text);
    if (KeySpec::For(value).type != def().spec.type)
        throw Error(kErrExpr, std::string("a ") + TypeName(value.type) + " value cannot be sought in tag " + def().name);
    return EncodeKey(value, def().spec);
}

TagDef Tag::Declare(const TagInfo& info, const ExprScope& scope) {
    TagDef def;
    for (char c : info.name)
        def.name += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    if (def.name.empty() || def.name.size() > 10)
        throw Error(kErrIndex, "a tag name has 1 to 10 characters: \"" + info.name + "\"");
    def.expr = info.expr;
    def.filter = info.filter;
    def.unique = info.unique;
    def.spec = KeySpec::For(Expr::Compile(info.expr, scope)->evaluate());
    if (!info.filter.empty())
        Expr::Compile(info.filter, scope)->isTrue();
    return def;
}

} // namespace xb
