#include "app/options/CFolderTreeOptions.h"

namespace {

const OptionField kFields[] = {
    Field(u"ShowFolderTreeEasySelect", 1),
    Field(u"EnableFolderTreeEasySelectTooltip", 1),
    Field(u"FolderTreeMode", 0),
    Field(u"FolderTreeConfirmMove", 0).ResetTo(1),
    Field(u"FolderTreeShowExcludedOverlay", 1),
};
static_assert(std::size(kFields) == CFolderTreeOptions::FieldCount);

} // namespace

CFolderTreeOptions::CFolderTreeOptions(std::u16string keyPath)
    : COptionsTemplate(std::move(keyPath), {std::begin(kFields), std::end(kFields)})
{
}
