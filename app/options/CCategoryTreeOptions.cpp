#include "app/options/CCategoryTreeOptions.h"

#include "app/options/OptionFolders.h"

namespace {

std::u16string DefaultBurnImageLocation()
{
    return InMakerFolder(u"Vantix");
}

const OptionField kFields[] = {
    Field(u"ShowCategoryTreeEasySelect", 1),
    Field(u"EnableCategoryTreeEasySelectTooltip", 1),
    Field(u"CategoryTreeMatchAll", 0).Kept(),
    Field(u"KeywordTreeMatchAll", 0).Kept(),
    Field(u"CategoryTreeSavedSearchesMatchAll", 0).Kept(),
    Field(u"CategoryTreeIncludeSubCategories", 0).Kept(),
    Field(u"CategoryConfirmDelWithAssigned", 1),
    Field(u"CategoryConfirmDelWithSubDirs", 1),
    Field(u"CategoryConfirmFileRemoval", 1),
    Field(u"CategoryShowIcons", 1),
    Field(u"CategoryShowAssignButtons", 0),
    Field(u"CategoryBurnImageLocation", OptionText(DefaultBurnImageLocation())),
    Field(u"CategoryExpandedStates", 127),
    Field(u"ShowImageWellDlg", 1),
    Field(u"ShowUncategorizedDlg", 1),
    Field(u"ShowUnratedDlg", 1),
    Field(u"ShowUnlabeledDlg", 1),
    Field(u"CommonlyUsedSize", 0).Kept(),
    Field(u"CommonlyUsedSizeBytes", OptionBytes{}).Kept(),
};
static_assert(std::size(kFields) == CCategoryTreeOptions::FieldCount);

} // namespace

CCategoryTreeOptions::CCategoryTreeOptions(std::u16string keyPath)
    : COptionsTemplate(std::move(keyPath), {std::begin(kFields), std::end(kFields)})
{
}

OptionBytes CCategoryTreeOptions::GetCommonlyUsedBytes() const
{
    return Int(CommonlyUsedSize) != 0 ? Bytes(CommonlyUsedSizeBytes) : OptionBytes();
}

void CCategoryTreeOptions::SetCommonlyUsedBytes(OptionBytes block)
{
    SetValue(CommonlyUsedSize, int(block.size()));
    SetValue(CommonlyUsedSizeBytes, std::move(block));
}

void CCategoryTreeOptions::LoadMore(const OptionKey&)
{
    // The block as stored decides its size.
    if (Int(CommonlyUsedSize) != 0)
        SetValue(CommonlyUsedSize, int(Bytes(CommonlyUsedSizeBytes).size()));
}
