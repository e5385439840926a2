#include "app/options/CAcquireOptions.h"

namespace {

const OptionField kFields[] = {
    Field(u"AcquireDeviceType", 0),
    Field(u"AcquireMSDDrive", -1),
    Field(u"AcquireWIADeviceID", OptionText()),
    Field(u"AcquireTWAINSource", OptionText()),
    Field(u"AcquireDCName", OptionText()),
    Field(u"AcquireRenameFiles", 0),
    Field(u"AcquireNameTemplate", OptionText()),
    Field(u"AcquireAutoRotate", 1),
    Field(u"AcquireDeleteFiles", 0),
    Field(u"AcquireImageEncodeFormatID", 0),
    Field(u"AcquireBrowseImages", 1),
    Field(u"AcquireThumbSizeWidth", 80),
    Field(u"AcquireThumbSizeHeight", 60),
};
static_assert(std::size(kFields) == CAcquireOptions::FieldCount);

} // namespace

CAcquireOptions::CAcquireOptions(std::u16string keyPath)
    : COptionsTemplate(std::move(keyPath), {std::begin(kFields), std::end(kFields)})
{}
