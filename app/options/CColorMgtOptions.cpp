#include "app/options/CColorMgtOptions.h"

namespace {

const OptionField kFields[] = {
    Field(u"ColorMgt-InputProfile", OptionText()),
    Field(u"ColorMgt-ProofProfile", OptionText()),
    Field(u"ColorMgt-ProofIntent", 1).Range(0, 3),
    Field(u"ColorMgt-Enabled", 1),
    Field(u"ColorMgt-Proof", 0),
    Field(u"ColorMgt-EnabledPreview", 1),
    Field(u"ColorMgt-Color Management Engine", 0),
};
static_assert(std::size(kFields) == CColorMgtOptions::FieldCount);

} // namespace

CColorMgtOptions::CColorMgtOptions(std::u16string keyPath)
    : COptionsTemplate(std::move(keyPath), {std::begin(kFields), std::end(kFields)})
{
}

void CColorMgtOptions::SetDefaults()
{
    COptionsTemplate::SetDefaults();
    Save();
}
