#include "app/options/CSearchOptions.h"

namespace {

const OptionField kFields[] = {
    Field(u"SearchQuickFlags", 93), Field(u"SearchBasicFlags", 3),         Field(u"SearchType", 0),
    Field(u"SearchPaneFlags", 7),   Field(u"SearchUseBrowserSettings", 1), Field(u"SearchFastDBSearch", 1),
};
static_assert(std::size(kFields) == CSearchOptions::FieldCount);

} // namespace

CSearchOptions::CSearchOptions(std::u16string keyPath)
    : COptionsTemplate(std::move(keyPath), {std::begin(kFields), std::end(kFields)})
{
}
