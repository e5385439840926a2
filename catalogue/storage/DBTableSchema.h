#pragma once
// The one description of a catalogue table: its file name, its columns and its
// tags. Tables are created from it, checked against it when opened, and their
// indexes are rebuilt to it.

#include "platform/xbase/Field.h"
#include "platform/xbase/Tag.h"

#include <string>
#include <vector>

struct DBTableSchema {
    std::string name;                    // file name without extension; also the engine alias
    std::vector<xb::FieldInfo> columns;
    std::vector<xb::TagInfo> tags;

    bool HasMemo() const;
    // Empty when every described column is in `have` with its type and length;
    // else a text naming the first that is not. Columns beyond the description
    // are no fault: later versions may add them.
    std::string Mismatch(const std::vector<xb::FieldInfo>& have) const;
};

// Building blocks of the descriptions.
namespace dbschema {

xb::FieldInfo AutoId(const std::string& name);   // numbered by the table on append
xb::FieldInfo Stamp();                           // "TS", refreshed on every write
xb::FieldInfo Id(const std::string& name);       // a 64-bit identifier, kept as a whole double
xb::FieldInfo Int(const std::string& name);
xb::FieldInfo Flag(const std::string& name);     // 1 yes, -1 no, 0 not known
xb::FieldInfo Time(const std::string& name);
xb::FieldInfo Text(const std::string& name, int bytes);
xb::FieldInfo Memo(const std::string& name);
xb::FieldInfo Binary(const std::string& name);

constexpr const char* kLive = ".NOT. DELETED()";
// "ID_TAG" over every row and "ID_ND_TAG" over the live ones, both on `column`.
std::vector<xb::TagInfo> IdTags(const std::string& column);

} // namespace dbschema
