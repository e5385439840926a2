#include "core/format/ResourceStrings.h"

#include "platform/ui/res/Res.h"

std::optional<std::u16string> LanguageModuleStrings::LoadString(UINT id) const
{
    if (!ui::Res::Has(ui::ResType::String, id))
        return std::nullopt;
    return ui::Res::String(id);
}
