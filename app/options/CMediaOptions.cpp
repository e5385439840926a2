#include "app/options/CMediaOptions.h"

namespace {

const OptionField kFields[] = {
    Field(u"OpenMediaWithDefaultPlayer", 0),
};
static_assert(std::size(kFields) == CMediaOptions::FieldCount);

} // namespace

CMediaOptions::CMediaOptions(std::u16string keyPath)
    : COptionsTemplate(std::move(keyPath), {std::begin(kFields), std::end(kFields)})
{
}
