#include "app/options/CDevelopModeOptions.h"

namespace {

const OptionField kFields[] = {
    Field(u"AutoSaveDevelopSettings", 0),
    Field(u"AlwaysGenerateRIPs", 1).ResetTo(0),
};
static_assert(std::size(kFields) == CDevelopModeOptions::FieldCount);

} // namespace

CDevelopModeOptions::CDevelopModeOptions(std::u16string keyPath)
    : COptionsTemplate(std::move(keyPath), {std::begin(kFields), std::end(kFields)})
{
}
