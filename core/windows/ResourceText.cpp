#include "core/windows/ResourceText.h"

#include "platform/ui/res/Res.h"

bool LoadStringToWString(WideString& out, UINT id)
{
    const std::u16string text = ui::Res::String(id);
    if (text.empty())
        return false;
    out.Assign(text.data(), static_cast<DWORD>(text.size()));
    return true;
}

void RestoreCursor(std::optional<ui::Cursor> saved)
{
    ui::SetCursor(saved.value_or(ui::LoadCursor(ui::IDC_ARROW)));
}
