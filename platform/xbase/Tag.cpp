#include "platform/xbase/Tag.h"

#include "platform/xbase/Errors.h"

#include <algorithm>
#include <cctype>
#include <charconv>

namespace xb {

namespace {

const FieldInfo* FindField(const std::vector<FieldInfo>& fields, std::string_view name) {
    const auto it = std::find_if(fields.begin(), fields.end(), [&](const FieldInfo& f) { return f.name == name; });
    return it == fields.end() ? nullptr : &*it;
}

// The payload columns in the row's layout, refusing what no entry could carry.
std::vector<FieldInfo> PayloadColumns(const TagDef& def, const std::vector<std::string>& names,
                                      const std::vector<FieldInfo>& fields) {
    std::vector<FieldInfo> payload;
    std::uint32_t offset = 0;
    for (const std::string& name : names) {
        std::string upper;
        for (char c : name)
            upper += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        const FieldInfo* f = FindField(fields, upper);
        if (!f || f->isMemo())
            throw Error(kErrIndex, "tag " + def.name + " cannot carry \"" + name + "\": no such column, or a memo");
        if (FindField(payload, upper))
            throw Error(kErrIndex, "tag " + def.name + " names column " + upper + " twice");
        payload.push_back(*f);
        payload.back().offset = offset;
        offset += f->length;
    }
    if (offset > kMaxPayloadLength)
        throw Error(kErrIndex, "the payload of tag " + def.name + " is longer than " +
                                   std::to_string(kMaxPayloadLength) + " bytes");
    return payload;
}

} // namespace

Tag::Tag(IndexFile& file, std::size_t index, const ExprScope& scope, const std::vector<FieldInfo>& fields)
    : file_(&file), index_(index), tree_(file, index), key_(Expr::Compile(def().expr, scope)),
      filter_(def().filter.empty() ? nullptr : Expr::Compile(def().filter, scope)) {
    for (const FieldInfo& column : def().payload) {
        const FieldInfo* source = FindField(fields, column.name);
        if (!source || source->type != column.type || source->length != column.length)
            throw Error(kErrIndex, "the payload of tag " + def().name + " no longer matches column " + column.name);
        payloadSources_.push_back(*source);
    }
}

std::optional<std::string> Tag::entryKey() const {
    if (filter_ && !filter_->isTrue())
        return std::nullopt;
    return EncodeKey(key_->evaluate(), def().spec);
}

std::optional<IndexEntry> Tag::entry(const char* record) const {
    std::optional<std::string> key = entryKey();
    if (!key)
        return std::nullopt;
    IndexEntry e{std::move(*key), 0, 0, {}};
    e.payload.reserve(def().payloadLength());
    for (const FieldInfo& f : payloadSources_)
        e.payload.append(record + f.offset, f.length);
    return e;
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

TagDef Tag::Declare(const TagInfo& info, const ExprScope& scope, const std::vector<FieldInfo>& fields) {
    TagDef def;
    for (char c : info.name)
        def.name += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    if (def.name.empty() || def.name.size() > 10)
        throw Error(kErrIndex, "a tag name has 1 to 10 characters: \"" + info.name + "\"");
    def.expr = info.expr;
    def.filter = info.filter;
    def.unique = info.unique;
    def.spec = KeySpec::For(Expr::Compile(info.expr, scope)->evaluate());
    def.payload = PayloadColumns(def, info.payload, fields);
    if (!info.filter.empty())
        Expr::Compile(info.filter, scope)->isTrue();
    return def;
}

} // namespace xb
