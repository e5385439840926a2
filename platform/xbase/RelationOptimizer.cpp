#include "platform/xbase/RelationOptimizer.h"

#include "platform/xbase/Errors.h"
#include "platform/xbase/Expr.h"
#include "platform/xbase/ExprFunctions.h"
#include "platform/xbase/ExprNode.h"
#include "platform/xbase/RelationSlave.h"
#include "platform/xbase/Table.h"

#include <algorithm>
#include <cstring>

namespace xb {

namespace {

using Kind = ExprNode::Kind;

// A slave this much smaller than the master is cheaper to look up key by key
// than the master is to walk.
constexpr std::uint32_t kSmallSlaveRows = 1000;
constexpr std::uint32_t kSmallSlaveShare = 8;

void Conjuncts(const ExprNode& n, std::vector<const ExprNode*>& out) {
    if (n.kind == Kind::Binary && n.op == ".AND.") {
        Conjuncts(*n.args[0], out);
        Conjuncts(*n.args[1], out);
    } else {
        out.push_back(&n);
    }
}

bool SameValue(const ExprValue& a, const ExprValue& b) {
    return a.type == b.type && a.text == b.text && a.integer == b.integer && a.isInteger == b.isInteger &&
           a.logical == b.logical && (a.isInteger || a.real == b.real);
}

bool SameShape(const ExprNode& a, const ExprNode& b) {
    if (a.kind != b.kind || a.op != b.op || a.source != b.source || a.field != b.field || a.function != b.function ||
        a.calculations != b.calculations || a.args.size() != b.args.size() ||
        (a.kind == Kind::Literal && !SameValue(a.value, b.value)))
        return false;
    for (std::size_t i = 0; i < a.args.size(); ++i)
        if (!SameShape(*a.args[i], *b.args[i]))
            return false;
    return true;
}

bool IsConstant(const ExprNode& n) {
    if (n.kind == Kind::Field || n.kind == Kind::Calculation)
        return false;
    if (n.kind == Kind::Function &&
        (std::strcmp(n.function->name, "DELETED") == 0 || std::strcmp(n.function->name, "RECNO") == 0))
        return false;
    return std::all_of(n.args.begin(), n.args.end(), [](const auto& a) { return IsConstant(*a); });
}

bool IsComparison(const std::string& op) { return op == "=" || op == "<" || op == "<=" || op == ">" || op == ">="; }

std::string Mirrored(const std::string& op) {
    if (op == "<") return ">";
    if (op == "<=") return ">=";
    if (op == ">") return "<";
    if (op == ">=") return "<=";
    return op;
}

struct KeyRange {
    std::string low, high;   // empty: open on that side
    bool none = false;       // no key can satisfy the comparison
};

// The keys a comparison of the tagged expression with `value` can hold for;
// both ends inclusive, as the full test follows on every row anyway.
std::optional<KeyRange> RangeFor(const KeySpec& spec, const std::string& op, const ExprValue& value) {
    if (spec.type == KeySpec::Type::Char) {
        // `=` compares the value cut or padded to the constant's length: a prefix.
        if (op != "=" || value.type != ExprValue::Type::Char || value.text.empty())
            return std::nullopt;
        std::string prefix = value.text;
        if (prefix.size() > spec.length) {
            if (prefix.find_first_not_of(' ', spec.length) != std::string::npos)
                return KeyRange{{}, {}, true};
            prefix.resize(spec.length);
        }
        return KeyRange{prefix, prefix};
    }
    std::string key;
    if (spec.type == KeySpec::Type::Number && value.type == ExprValue::Type::Number)
        key = EncodeNumberKey(value.number());
    else if (spec.type == KeySpec::Type::DateTime && value.type == ExprValue::Type::DateTime)
        key = EncodeDateTimeKey(value.integer);
    else
        return std::nullopt;
    if (op == "=")
        return KeyRange{key, key};
    if (op == "<" || op == "<=")
        return KeyRange{{}, key};
    return KeyRange{key, {}};
}

void Intersect(std::vector<std::uint32_t>& into, const std::vector<std::uint32_t>& other) {
    std::vector<std::uint32_t> both;
    std::set_intersection(into.begin(), into.end(), other.begin(), other.end(), std::back_inserter(both));
    into = std::move(both);
}

} // namespace

struct RelationOptimizer::UsableTag {
    std::string name;
    KeySpec spec;
    std::shared_ptr<const Expr> key;
};

RelationOptimizer::RelationOptimizer(Table& master, const ExprScope& scope) : master_(master), scope_(scope) {}

// Tags whose filter the query implies: each part of the filter is a part of the query.
std::vector<RelationOptimizer::UsableTag> RelationOptimizer::usableTags(const std::vector<const ExprNode*>& conjuncts) {
    std::vector<UsableTag> usable;
    for (const TagDef& def : master_.tagDefs()) {
        try {
            if (!def.filter.empty()) {
                const auto filter = Expr::Compile(def.filter, scope_);
                std::vector<const ExprNode*> parts;
                Conjuncts(filter->root(), parts);
                const bool implied = std::all_of(parts.begin(), parts.end(), [&](const ExprNode* p) {
                    return std::any_of(conjuncts.begin(), conjuncts.end(),
                                       [&](const ExprNode* c) { return SameShape(*p, *c); });
                });
                if (!implied)
                    continue;
            }
            usable.push_back({def.name, def.spec, Expr::Compile(def.expr, scope_)});
        } catch (const std::exception&) {
            // A tag this scope cannot bind is simply not used.
        }
    }
    return usable;
}

std::vector<std::uint32_t> RelationOptimizer::range(const std::string& tag, const std::string& low,
                                                     const std::string& high) {
    std::vector<std::uint32_t> recnos;
    const int code = master_.scanTag(tag, low, high, [&](const IndexEntry& e) { recnos.push_back(e.recno); });
    if (code != kSuccess)
        throw Error(code, master_.engine().errorText());
    std::sort(recnos.begin(), recnos.end());
    return recnos;
}

std::optional<std::vector<std::uint32_t>> RelationOptimizer::fromConjunct(const ExprNode& conjunct,
                                                                          const std::vector<UsableTag>& tags) {
    if (conjunct.kind != Kind::Binary || !IsComparison(conjunct.op))
        return std::nullopt;
    const ExprNode* side = conjunct.args[0].get();
    const ExprNode* constant = conjunct.args[1].get();
    std::string op = conjunct.op;
    if (!IsConstant(*constant)) {
        // `=` of character values is not symmetric: only "tagged = constant" is a prefix.
        std::swap(side, constant);
        op = op == "=" ? "" : Mirrored(op);
    }
    if (op.empty() || !IsConstant(*constant) || IsConstant(*side))
        return std::nullopt;
    ExprValue value;
    try {
        value = EvaluateNode(*constant);
    } catch (const Error&) {
        return std::nullopt;   // the full test reports it on the first row
    }
    for (const UsableTag& tag : tags) {
        if (!SameShape(tag.key->root(), *side))
            continue;
        if (const auto keys = RangeFor(tag.spec, op, value))
            return keys->none ? std::vector<std::uint32_t>{} : range(tag.name, keys->low, keys->high);
    }
    return std::nullopt;
}

bool RelationOptimizer::smallBeside(Table& slave) {
    const std::uint32_t rows = slave.recordCount();
    return rows <= kSmallSlaveRows || rows <= master_.recordCount() / kSmallSlaveShare;
}

// A skipping slave keeps only master rows whose master expression is one of the
// slave tag's keys: look each key up in a master tag on the same expression.
std::optional<std::vector<std::uint32_t>> RelationOptimizer::fromSlave(const RelationSlave& slave,
                                                                       const std::vector<UsableTag>& tags) {
    if (slave.unmatched != Unmatched::Skip || !smallBeside(slave.table()))
        return std::nullopt;
    const TagDef* slaveTag = slave.table().tagDef(slave.tagName());
    if (!slaveTag)
        return std::nullopt;
    // Character keys of different lengths match by prefix, which a key-by-key
    // lookup in the master would not reproduce; numbers and date-times match whole.
    const KeySpec::Type type = slaveTag->spec.type;
    if (type != KeySpec::Type::Number && type != KeySpec::Type::DateTime)
        return std::nullopt;
    const auto tag = std::find_if(tags.begin(), tags.end(), [&](const UsableTag& t) {
        return t.spec.type == type && SameShape(t.key->root(), slave.masterExpr().root());
    });
    if (tag == tags.end())
        return std::nullopt;
    std::vector<std::string> keys;
    const int code = slave.table().scanTag(slaveTag->name, {}, {}, [&](const IndexEntry& e) {
        if (keys.empty() || keys.back() != e.key)
            keys.push_back(e.key);
    });
    if (code != kSuccess)
        throw Error(code, master_.engine().errorText());
    std::vector<std::uint32_t> recnos;
    for (const std::string& key : keys) {
        const auto some = range(tag->name, key, key);
        recnos.insert(recnos.end(), some.begin(), some.end());
    }
    std::sort(recnos.begin(), recnos.end());
    recnos.erase(std::unique(recnos.begin(), recnos.end()), recnos.end());
    return recnos;
}

std::optional<std::vector<std::uint32_t>> RelationOptimizer::candidates(
    const Expr* query, const std::vector<const RelationSlave*>& children) {
    std::vector<const ExprNode*> conjuncts;
    if (query)
        Conjuncts(query->root(), conjuncts);
    const std::vector<UsableTag> tags = usableTags(conjuncts);
    std::optional<std::vector<std::uint32_t>> result;
    const auto narrow = [&](std::optional<std::vector<std::uint32_t>> set) {
        if (!set)
            return;
        if (result)
            Intersect(*result, *set);
        else
            result = std::move(set);
    };
    for (const ExprNode* c : conjuncts)
        if (!result || !result->empty())
            narrow(fromConjunct(*c, tags));
    for (const RelationSlave* s : children)
        if (!result || !result->empty())
            narrow(fromSlave(*s, tags));
    if (result)
        if (const int code = master_.orderByTag(*result); code != kSuccess)
            throw Error(code, master_.engine().errorText());
    return result;
}

} // namespace xb
