#include "app/options/CMoveCopyOptions.h"

namespace {

const OptionField kFields[] = {
    Field(u"MoveCopyCollideAction", 0).Kept(),
    Field(u"MoveCopyTab", 0).Kept(),
    Field(u"MoveCopyShowImages", 1).Kept(),
    Field(u"MoveCopyScrollUnison", 1).Kept(),
};
static_assert(std::size(kFields) == CMoveCopyOptions::FieldCount);

} // namespace

CMoveCopyOptions::CMoveCopyOptions(std::u16string keyPath)
    : COptionsTemplate(std::move(keyPath), {std::begin(kFields), std::end(kFields)})
{
}
