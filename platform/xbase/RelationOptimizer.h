#pragma once
// Narrows the master rows a relation has to visit, from what its query and its
// skipping slaves say about them, using the master's tags: comparisons of a
// tagged expression with a constant become key ranges, and a small slave
// joined on a tagged master expression gives the keys to look up. The result
// is a superset of the rows that can qualify, in the order the master's walk
// would meet them; the relation still tests every row in full, so the rows it
// yields are the same with and without the narrowing.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace xb {

class Expr;
class ExprScope;
struct ExprNode;
class RelationSlave;
class Table;

class RelationOptimizer {
public:
    // `scope` binds the master's tag expressions as the query was bound.
    RelationOptimizer(Table& master, const ExprScope& scope);

    // Nothing when neither the query nor a slave narrows the master.
    std::optional<std::vector<std::uint32_t>> candidates(const Expr* query,
                                                         const std::vector<const RelationSlave*>& children);

private:
    struct UsableTag;

    std::vector<UsableTag> usableTags(const std::vector<const ExprNode*>& conjuncts);
    std::optional<std::vector<std::uint32_t>> fromConjunct(const ExprNode& conjunct, const std::vector<UsableTag>& tags);
    std::optional<std::vector<std::uint32_t>> fromSlave(const RelationSlave& slave, const std::vector<UsableTag>& tags);
    std::vector<std::uint32_t> range(const std::string& tag, const std::string& low, const std::string& high);
    bool smallBeside(Table& slave);

    Table& master_;
    const ExprScope& scope_;
};

} // namespace xb
