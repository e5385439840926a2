#include "app/options/CEditModeOptions.h"

#include "app/options/OptionFolders.h"

namespace {

OptionTexts DefaultPluginFolders()
{
    const std::u16string folder = CEditModeOptions::GetDefaultPluginFolder();
    return folder.empty() ? OptionTexts() : OptionTexts{folder};
}

const OptionField kFields[] = {
    Field(u"ShowEditModeIcons", 1),
    Field(u"SaveQELCFilesAs16Bits", 0),
    Field(u"PSPluginPaths", DefaultPluginFolders()).ResetTo(DefaultPluginFolders()),
    Field(u"UsePrimaryGPU", 0),
};
static_assert(std::size(kFields) == CEditModeOptions::FieldCount);

} // namespace

CEditModeOptions::CEditModeOptions(std::u16string keyPath)
    : COptionsTemplate(std::move(keyPath), {std::begin(kFields), std::end(kFields)})
{
}

std::u16string CEditModeOptions::GetDefaultPluginFolder()
{
    return InMakerFolder(u"3rd Party Plugins");
}
