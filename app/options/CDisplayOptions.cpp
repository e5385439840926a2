#include "app/options/CDisplayOptions.h"

namespace {

const OptionField kFields[] = {
    Field(u"Dither8", 1),
    Field(u"Dither16", 1),
    Field(u"Dither8PV", 1),
    Field(u"Dither16PV", 1),
    Field(u"Dither8TN", 1),
    Field(u"Dither16TN", 1),
    Field(u"UseGamma", 0),
    Field(u"GammaVal", 1.0).Range(0.1, 3.0),
    Field(u"ViewingResampleLevel", 0),
    Field(u"UseImageAnimation", 1),
    Field(u"ShowBackupReminder", 1),
    Field(u"BackupTimeInterval", 2).ResetTo(1),
    Field(u"UseRAWEmbeddedPreview", 1),
};
static_assert(std::size(kFields) == CDisplayOptions::FieldCount);

} // namespace

CDisplayOptions::CDisplayOptions(std::u16string keyPath)
    : COptionsTemplate(std::move(keyPath), {std::begin(kFields), std::end(kFields)})
{
}
