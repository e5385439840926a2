#pragma once
// The columns a tag's entries carry, read by name from one entry's payload, so
// that a walk over the tag needs no row.

#include "platform/xbase/DateTime.h"
#include "platform/xbase/IndexFile.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace xb {

class EntryPayload {
public:
    // `bytes`: an entry's payload in the tag `tag`; both must outlive this view.
    EntryPayload(const TagDef& tag, std::string_view bytes);

    // The stored bytes of one column.
    std::string_view raw(std::string_view column) const;
    std::string text(std::string_view column) const;
    std::int64_t int64(std::string_view column) const;
    double number(std::string_view column) const;
    DateTime dateTime(std::string_view column) const;

private:
    // Throws kErrField when the tag carries no such column or there is no entry.
    const FieldInfo& field(std::string_view column) const;

    const TagDef& tag_;
    std::string_view bytes_;
};

} // namespace xb
