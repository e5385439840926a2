#pragma once
// A master table with a tree of slave tables, walked one composite row at a
// time: every slave follows its parent's current row through one of its tags.
// A query keeps the composite rows it holds for; a sort expression orders them
// (rows with equal sort values stay in walking order). Scan slaves yield one
// composite row per matching slave row, the later slave varying fastest.
// The relation never owns its tables: freeing it leaves them open.

#include "platform/xbase/ExprScope.h"
#include "platform/xbase/RelationSlave.h"
#include "platform/xbase/RelationSort.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace xb {

class Engine;
class Table;

class Relation : public ExprScope {
public:
    explicit Relation(Table& master);
    ~Relation() override;
    Relation(const Relation&) = delete;
    Relation& operator=(const Relation&) = delete;

    Table& master() const noexcept { return *master_; }
    // Adds `slave` below `parent` (null: below the master). It follows the rows
    // of `parent` through its tag `tag`, sought with the value of `masterExpr`,
    // whose plain column names are the parent's. Null, with the code in the
    // engine, when the table is not open, the tag is missing or the expression
    // is wrong.
    RelationSlave* createSlave(RelationSlave* parent, Table* slave, std::string_view masterExpr,
                               const std::string& tag);
    // Empty text: every composite row; the master's plain column names.
    int setQuery(std::string_view expr);
    // Empty text: the master's own order.
    int setSort(std::string_view expr);
    // Visits only the master rows the master's tags admit (on by default); the
    // rows yielded are the same either way.
    void setOptimize(bool on) noexcept { optimize_ = on; }
    // Sorts of more rows than this spill to temporary files.
    void setSortMemoryRows(std::size_t rows) noexcept { sortMemoryRows_ = rows; }

    // 0, kEof (also: no rows at all), kBof or a failure.
    int top();
    int bottom();
    int skip(long count = 1);
    bool eof() const noexcept { return eof_; }
    bool bof() const noexcept { return bof_; }
    // The number of composite rows; the relation is left after its last row.
    int count(std::uint32_t& rows);
    // Drops the slaves, query and sort; the tables stay open as they are.
    void free();

    // ExprScope: the master's columns by plain name, every table's by alias.
    const RowSource* source(std::string_view alias) const override;
    const Calculations* calculations() const override;

private:
    int guard(const std::function<int()>& body);
    Engine& engine() const;
    void prepare();
    std::vector<const RelationSlave*> childrenOfMaster() const;

    // The walk, one direction at a time.
    int masterFirst(bool last);
    int masterStep(bool forward);
    int relateFrom(std::size_t first, bool last);
    int advance(std::size_t limit, bool forward);
    int settle(bool forward);
    std::size_t firstSkipped() const;
    int walkFrom(bool last);
    int stepWalk(bool forward);
    int first(bool last);
    void standOnNothing();

    // Sorted relations step through the sorted rows.
    void sortRows();
    int showSorted(std::size_t index);
    int stepSorted(bool forward);

    Table* master_;
    std::vector<std::unique_ptr<RelationSlave>> slaves_;   // parents before children, subtrees together
    std::string queryText_;
    std::string sortText_;
    std::shared_ptr<const Expr> query_;
    std::shared_ptr<const Expr> sort_;
    bool optimize_ = true;
    std::size_t sortMemoryRows_ = RelationSort::kDefaultMemoryRows;

    std::optional<std::vector<std::uint32_t>> candidates_;
    std::size_t candidate_ = 0;
    std::unique_ptr<RelationSort> sorted_;
    std::size_t sortedAt_ = 0;
    bool eof_ = true;
    bool bof_ = true;
};

} // namespace xb
