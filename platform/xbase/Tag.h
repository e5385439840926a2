#pragma once
// A tag as a table uses it: the declaration, its compiled key and filter
// expressions bound to the table's current row, and its tree.

#include "platform/xbase/BTree.h"
#include "platform/xbase/Expr.h"
#include "platform/xbase/IndexFile.h"

#include <memory>
#include <optional>
#include <string>

namespace xb {

// A tag as its owner declares it; key type and length follow from the expression.
struct TagInfo {
    std::string name;
    std::string expr;
    std::string filter;
    bool unique = false;
};

class Tag {
public:
    Tag(IndexFile& file, std::size_t index, const ExprScope& scope);

    const TagDef& def() const { return file_->tags()[index_]; }
    BTree& tree() { return tree_; }
    // The key of the current row, or nothing when the filter leaves the row out.
    std::optional<std::string> entryKey() const;
    // A sought value in key form: text is blank-padded (a prefix matches),
    // numeric tags also take a number's text ("%I64d").
    std::string seekKey(std::string_view text) const;
    // A value in key form, as a relation seeks its slave with the value of its
    // master expression: character values are a prefix, numbers may also come as text.
    std::string valueKey(const ExprValue& value) const;

    static TagDef Declare(const TagInfo& info, const ExprScope& scope);

private:
    IndexFile* file_;
    std::size_t index_;
    BTree tree_;
    std::shared_ptr<const Expr> key_;
    std::shared_ptr<const Expr> filter_;
};

} // namespace xb
