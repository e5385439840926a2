#pragma once
// A tag as a table uses it: the declaration, its compiled key and filter
// expressions bound to the table's current row, where its payload columns lie
// in the row, and its tree.

#include "platform/xbase/BTree.h"
#include "platform/xbase/Expr.h"
#include "platform/xbase/IndexFile.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace xb {

// A tag as its owner declares it; key type and length follow from the expression.
struct TagInfo {
    std::string name;
    std::string expr;
    std::string filter;
    bool unique = false;
    // Columns whose values the tag's entries carry (see TagDef::payload).
    std::vector<std::string> payload = {};
};

class Tag {
public:
    // `fields`: the columns of the rows whose payload the entries carry.
    Tag(IndexFile& file, std::size_t index, const ExprScope& scope, const std::vector<FieldInfo>& fields);

    const TagDef& def() const { return file_->tags()[index_]; }
    BTree& tree() { return tree_; }
    // The key of the current row, or nothing when the filter leaves the row out.
    std::optional<std::string> entryKey() const;
    // The entry of the current row, `record` being its bytes: key and payload.
    std::optional<IndexEntry> entry(const char* record) const;
    // A sought value in key form: text is blank-padded (a prefix matches),
    // numeric tags also take a number's text ("%I64d").
    std::string seekKey(std::string_view text) const;
    // A value in key form, as a relation seeks its slave with the value of its
    // master expression: character values are a prefix, numbers may also come as text.
    std::string valueKey(const ExprValue& value) const;

    static TagDef Declare(const TagInfo& info, const ExprScope& scope, const std::vector<FieldInfo>& fields);

private:
    IndexFile* file_;
    std::size_t index_;
    BTree tree_;
    std::shared_ptr<const Expr> key_;
    std::shared_ptr<const Expr> filter_;
    std::vector<FieldInfo> payloadSources_;   // where the payload's columns lie in the row, in its order
};

} // namespace xb
