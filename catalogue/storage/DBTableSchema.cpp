#include "catalogue/storage/DBTableSchema.h"

#include <algorithm>

bool DBTableSchema::HasMemo() const {
    return std::any_of(columns.begin(), columns.end(), [](const xb::FieldInfo& c) { return c.isMemo(); });
}

std::string DBTableSchema::Mismatch(const std::vector<xb::FieldInfo>& have) const {
    for (const xb::FieldInfo& want : columns) {
        const auto found = std::find_if(have.begin(), have.end(),
                                        [&](const xb::FieldInfo& f) { return f.name == want.name; });
        if (found == have.end())
            return "table " + name + " has no column " + want.name;
        if (found->length != want.length || !(found->type == want.type || (found->isDateTime() && want.isDateTime())))
            return "column " + name + "." + want.name + " is '" + std::string(1, found->type) + "' of " +
                   std::to_string(found->length) + " bytes, not '" + std::string(1, want.type) + "' of " +
                   std::to_string(want.length);
    }
    return {};
}

namespace dbschema {

xb::FieldInfo AutoId(const std::string& name) { return xb::MakeField(name, 'B', 8, 0, xb::fieldflag::kAutoId); }
xb::FieldInfo Stamp() { return xb::MakeField("TS", 'T', 8, 0, xb::fieldflag::kAutoStamp); }
xb::FieldInfo Id(const std::string& name) { return xb::MakeField(name, 'B'); }
xb::FieldInfo Int(const std::string& name) { return xb::MakeField(name, 'I'); }
xb::FieldInfo Flag(const std::string& name) { return xb::MakeField(name, 'I'); }
xb::FieldInfo Time(const std::string& name) { return xb::MakeField(name, 'T'); }
xb::FieldInfo Text(const std::string& name, int bytes) { return xb::MakeField(name, 'C', bytes); }
xb::FieldInfo Memo(const std::string& name) { return xb::MakeField(name, 'M'); }
xb::FieldInfo Binary(const std::string& name) { return xb::MakeField(name, 'X'); }

std::vector<xb::TagInfo> IdTags(const std::string& column) {
    return {{"ID_TAG", column, "", false}, {"ID_ND_TAG", column, kLive, false}};
}

} // namespace dbschema
