#include "app/options/CCompareOptions.h"

namespace {

const OptionField kFields[] = {
    Field(u"CompareUEWarning", 0).Kept(),
    Field(u"CompareOEWarning", 0).Kept(),
    Field(u"CompareUEThreshold", 0).Range(0, 255).Kept(),
    Field(u"CompareOEThreshold", 255).Range(0, 255).Kept(),
    Field(u"CompareHistogram", 0).Kept(),
    Field(u"CompareHistRed", 0).Kept(),
    Field(u"CompareHistGreen", 0).Kept(),
    Field(u"CompareHistBlue", 0).Kept(),
    Field(u"CompareHistGrey", 1).Kept(),
    Field(u"CompareZoomMode", 3).Kept(),
    Field(u"CompareZoomLock", 1).Kept(),
    Field(u"ComparePanLock", 1).Kept(),
    Field(u"CompareMaximized", 1).Kept(),
    Field(u"CompareText", 0).Kept(),
    Field(u"PrevNextButtons", 1).Kept(),
    Field(u"PropertiesPanel", 0).Kept(),
    Field(u"MagnifyingGlassPower", 4).Kept(),
    Field(u"MagnifyingGlassSmoothing", 1).Kept(),
    Field(u"ImageMetaDataFields", OptionText()).Kept(),
    Field(u"ImageShowFileName", 1).Kept(),
    Field(u"ImageShowFileSize", 1).Kept(),
    Field(u"ImageShowDims", 1).Kept(),
    Field(u"ImageShowType", 1).Kept(),
    Field(u"ImageShowDate", 1).Kept(),
    Field(u"ImageFieldNames", 1).Kept(),
    Field(u"ImageShowMetaData", 1).Kept(),
    Field(u"ThumbMetaDataFields", OptionText()).Kept(),
    Field(u"ThumbShowFileName", 1).Kept(),
    Field(u"ThumbShowFileSize", 0).Kept(),
    Field(u"ThumbShowDims", 0).Kept(),
    Field(u"ThumbShowType", 0).Kept(),
    Field(u"ThumbShowDate", 0).Kept(),
    Field(u"ThumbFieldNames", 0).Kept(),
    Field(u"ThumbShowMetaData", 1).Kept(),
    Field(u"PropPanelMetaDataFields", OptionText()).Kept(),
    Field(u"PropPanelShowFileName", 1).Kept(),
    Field(u"PropPanelShowFileSize", 1).Kept(),
    Field(u"PropPanelShowDims", 1).Kept(),
    Field(u"PropPanelShowType", 1).Kept(),
    Field(u"PropPanelShowDate", 1).Kept(),
    Field(u"PropPanelFieldNames", 1).Kept(),
    Field(u"PropPanelShowMetaData", 1).Kept(),
    Field(u"IC_WindowLeft", 0).Kept().OnScreen(OptionField::Screen::X),
    Field(u"IC_WindowTop", 0).Kept().OnScreen(OptionField::Screen::Y),
    Field(u"IC_WindowRight", 0).Kept().OnScreen(OptionField::Screen::X),
    Field(u"IC_WindowBottom", 0).Kept().OnScreen(OptionField::Screen::Y),
};
static_assert(std::size(kFields) == CCompareOptions::FieldCount);

} // namespace

CCompareOptions::CCompareOptions(std::u16string keyPath)
    : COptionsTemplate(std::move(keyPath), {std::begin(kFields), std::end(kFields)})
{
}
