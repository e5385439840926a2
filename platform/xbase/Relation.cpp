#include "platform/xbase/Relation.h"

#include "platform/xbase/Errors.h"
#include "platform/xbase/KeyEncoder.h"
#include "platform/xbase/RelationOptimizer.h"
#include "platform/xbase/Table.h"

#include <algorithm>
#include <cctype>

namespace xb {

namespace {

// Binds an expression whose plain column names belong to one table of the
// relation; aliases reach the others.
class TableFirstScope : public ExprScope {
public:
    TableFirstScope(const Relation& relation, const Table& self) : relation_(relation), self_(self) {}
    const RowSource* source(std::string_view alias) const override {
        return alias.empty() ? &self_ : relation_.source(alias);
    }
    const Calculations* calculations() const override { return relation_.calculations(); }

private:
    const Relation& relation_;
    const Table& self_;
};

std::string SortKey(const ExprValue& value) {
    return value.type == ExprValue::Type::Char ? value.text : EncodeKey(value, KeySpec::For(value));
}

std::string Upper(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return out;
}

bool Below(const RelationSlave* node, const RelationSlave* ancestor) {
    for (const RelationSlave* p = node->parent(); p; p = p->parent())
        if (p == ancestor)
            return true;
    return false;
}

} // namespace

Relation::Relation(Table& master) : master_(&master) {}

Relation::~Relation() = default;

Engine& Relation::engine() const { return master_->engine(); }

const Calculations* Relation::calculations() const { return &engine().calculations(); }

const RowSource* Relation::source(std::string_view alias) const {
    if (alias.empty())
        return master_;
    const std::string wanted = Upper(alias);
    if (master_->alias() == wanted)
        return master_;
    for (const auto& s : slaves_)
        if (s->table().alias() == wanted)
            return &s->table();
    return nullptr;
}

int Relation::guard(const std::function<int()>& body) {
    try {
        engine().clearError();
        return body();
    } catch (const Error& e) {
        engine().setError(e.code(), e.what());
        standOnNothing();
        return e.code();
    } catch (const std::exception& e) {
        engine().setError(kErrInternal, e.what());
        standOnNothing();
        return kErrInternal;
    }
}

RelationSlave* Relation::createSlave(RelationSlave* parent, Table* slave, std::string_view masterExpr,
                                     const std::string& tag) {
    RelationSlave* made = nullptr;
    guard([&] {
        if (!slave)
            throw Error(kErrInternal, "a relation slave must be an open table");
        if (!slave->tagDef(tag))
            throw Error(kNoTag, "\"" + slave->alias() + "\" has no tag \"" + tag + "\"");
        const Table& parentTable = parent ? parent->table() : *master_;
        auto expr = Expr::Compile(masterExpr, TableFirstScope(*this, parentTable));
        // Children go after the parent's subtree, so that every subtree stays together.
        auto at = slaves_.end();
        if (parent) {
            at = std::find_if(slaves_.begin(), slaves_.end(), [&](const auto& s) { return s.get() == parent; });
            if (at == slaves_.end())
                throw Error(kErrInternal, "the parent slave belongs to another relation");
            at = std::find_if(at + 1, slaves_.end(), [&](const auto& s) { return !Below(s.get(), parent); });
        }
        made = slaves_.insert(at, std::make_unique<RelationSlave>(*slave, parent, std::move(expr), tag))->get();
        standOnNothing();
        return kSuccess;
    });
    return made;
}

int Relation::setQuery(std::string_view expr) {
    return guard([&] {
        query_ = expr.empty() ? nullptr : Expr::Compile(expr, *this);
        standOnNothing();
        return kSuccess;
    });
}

int Relation::setSort(std::string_view expr) {
    return guard([&] {
        sort_ = expr.empty() ? nullptr : Expr::Compile(expr, *this);
        standOnNothing();
        return kSuccess;
    });
}

void Relation::free() {
    slaves_.clear();
    query_.reset();
    sort_.reset();
    candidates_.reset();
    sorted_.reset();
    eof_ = bof_ = true;
}

std::vector<const RelationSlave*> Relation::childrenOfMaster() const {
    std::vector<const RelationSlave*> out;
    for (const auto& s : slaves_)
        if (!s->parent())
            out.push_back(s.get());
    return out;
}

// Everything a walk from the top needs that depends on the tables' contents.
void Relation::prepare() {
    sorted_.reset();
    candidates_.reset();
    if (optimize_)
        candidates_ = RelationOptimizer(*master_, *this).candidates(query_.get(), childrenOfMaster());
    if (sort_)
        sortRows();
}

void Relation::standOnNothing() {
    eof_ = true;
    bof_ = false;
    master_->go(0);
    for (const auto& s : slaves_)
        s->table().go(0);
}

// ---- walking in the master's order

int Relation::masterFirst(bool last) {
    if (!candidates_)
        return last ? master_->bottom() : master_->top();
    if (candidates_->empty())
        return kEof;
    candidate_ = last ? candidates_->size() - 1 : 0;
    return master_->go((*candidates_)[candidate_]);
}

int Relation::masterStep(bool forward) {
    if (!candidates_)
        return master_->skip(forward ? 1 : -1);
    if (forward ? candidate_ + 1 >= candidates_->size() : candidate_ == 0)
        return forward ? kEof : kBof;
    candidate_ = forward ? candidate_ + 1 : candidate_ - 1;
    return master_->go((*candidates_)[candidate_]);
}

int Relation::relateFrom(std::size_t first, bool last) {
    for (std::size_t i = first; i < slaves_.size(); ++i) {
        RelationSlave& s = *slaves_[i];
        if (const int code = s.relate(!s.parent() || s.parent()->matched(), last); code != kSuccess)
            return code;
    }
    return kSuccess;
}

// The slave before which the current combination already fails: one that must
// match and does not. Slaves after it cannot change that.
std::size_t Relation::firstSkipped() const {
    for (std::size_t i = 0; i < slaves_.size(); ++i)
        if (slaves_[i]->unmatched == Unmatched::Skip && !slaves_[i]->matched())
            return i;
    return slaves_.size();
}

// The next combination, like an odometer: the last scan slave before `limit`
// that has another match moves, and every slave after it starts over; when none
// has, the master moves.
int Relation::advance(std::size_t limit, bool forward) {
    for (std::size_t i = limit; i-- > 0;) {
        RelationSlave& s = *slaves_[i];
        if (s.type != MatchType::Scan || !s.matched())
            continue;
        const int code = s.step(forward);
        if (code < 0)
            return code;
        if (code == kSuccess)
            return relateFrom(i + 1, !forward);
    }
    if (const int code = masterStep(forward); code != kSuccess)
        return code;
    return relateFrom(0, !forward);
}

int Relation::settle(bool forward) {
    for (;;) {
        const std::size_t limit = firstSkipped();
        if (limit == slaves_.size() && (!query_ || query_->isTrue()))
            return kSuccess;
        if (const int code = advance(limit, forward); code != kSuccess)
            return code;
    }
}

int Relation::walkFrom(bool last) {
    int code = masterFirst(last);
    if (code == kSuccess)
        code = relateFrom(0, last);
    if (code == kSuccess)
        code = settle(!last);
    if (code == kEof || code == kBof) {
        standOnNothing();
        return kEof;
    }
    if (code == kSuccess)
        eof_ = bof_ = false;
    return code;
}

int Relation::stepWalk(bool forward) {
    int code = advance(slaves_.size(), forward);
    if (code == kSuccess)
        code = settle(forward);
    if (code == kEof) {
        standOnNothing();
    } else if (code == kBof) {
        // Before the first row: stand on it, as a table does.
        walkFrom(false);
        bof_ = true;
    }
    return code;
}

// ---- sorted relations

void Relation::sortRows() {
    auto sort = std::make_unique<RelationSort>(1 + slaves_.size(), sortMemoryRows_);
    std::vector<std::uint32_t> row(1 + slaves_.size());
    int code = walkFrom(false);
    for (; code == kSuccess; code = stepWalk(true)) {
        row[0] = master_->recno();
        for (std::size_t i = 0; i < slaves_.size(); ++i)
            row[i + 1] = slaves_[i]->table().recno();
        sort->add(SortKey(sort_->evaluate()), row.data());
    }
    if (code != kEof)
        throw Error(code, engine().errorText());
    sort->finish();
    sorted_ = std::move(sort);
}

int Relation::showSorted(std::size_t index) {
    if (index >= sorted_->size()) {
        standOnNothing();
        return kEof;
    }
    std::vector<std::uint32_t> row(1 + slaves_.size());
    sorted_->row(index, row.data());
    if (const int code = master_->go(row[0]); code != kSuccess)
        return code;
    for (std::size_t i = 0; i < slaves_.size(); ++i)
        if (const int code = slaves_[i]->table().go(row[i + 1]); code < 0)
            return code;
    sortedAt_ = index;
    eof_ = bof_ = false;
    return kSuccess;
}

int Relation::stepSorted(bool forward) {
    if (!forward && sortedAt_ == 0) {
        bof_ = true;
        return kBof;
    }
    return showSorted(forward ? sortedAt_ + 1 : sortedAt_ - 1);
}

// ---- the public walk

int Relation::first(bool last) {
    if (sorted_)
        return sorted_->size() ? showSorted(last ? sorted_->size() - 1 : 0) : showSorted(0);
    return walkFrom(last);
}

int Relation::top() {
    return guard([&] {
        prepare();
        return first(false);
    });
}

int Relation::bottom() {
    return guard([&] {
        prepare();
        return first(true);
    });
}

int Relation::skip(long count) {
    return guard([&] {
        const bool forward = count > 0;
        for (long n = count; n != 0; n += forward ? -1 : 1) {
            int code;
            if (eof_)
                code = forward ? kEof : first(true);   // one step back from the end is the last row
            else
                code = sorted_ ? stepSorted(forward) : stepWalk(forward);
            if (code != kSuccess)
                return code;
        }
        return eof_ ? kEof : kSuccess;
    });
}

int Relation::count(std::uint32_t& rows) {
    return guard([&] {
        rows = 0;
        prepare();
        if (sorted_) {
            rows = static_cast<std::uint32_t>(sorted_->size());
            standOnNothing();
            return kSuccess;
        }
        int code = walkFrom(false);
        for (; code == kSuccess; code = stepWalk(true))
            ++rows;
        return code == kEof ? kSuccess : code;
    });
}

} // namespace xb
