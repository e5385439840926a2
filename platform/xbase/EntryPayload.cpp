#include "platform/xbase/EntryPayload.h"

#include "platform/xbase/Errors.h"
#include "platform/xbase/FieldCodec.h"

namespace xb {

EntryPayload::EntryPayload(const TagDef& tag, std::string_view bytes) : tag_(tag), bytes_(bytes) {}

const FieldInfo& EntryPayload::field(std::string_view column) const {
    const FieldInfo* f = tag_.payloadField(column);
    if (!f)
        throw Error(kErrField, "tag " + tag_.name + " carries no column \"" + std::string(column) + "\"");
    if (bytes_.size() != tag_.payloadLength())
        throw Error(kErrField, "tag " + tag_.name + " has no current entry");
    return *f;
}

std::string_view EntryPayload::raw(std::string_view column) const {
    const FieldInfo& f = field(column);
    return bytes_.substr(f.offset, f.length);
}

std::string EntryPayload::text(std::string_view column) const { return codec::GetText(field(column), bytes_.data()); }

std::int64_t EntryPayload::int64(std::string_view column) const {
    return codec::GetInt64(field(column), bytes_.data());
}

double EntryPayload::number(std::string_view column) const { return codec::GetNumber(field(column), bytes_.data()); }

DateTime EntryPayload::dateTime(std::string_view column) const {
    return codec::GetDateTime(field(column), bytes_.data());
}

} // namespace xb
