#include "core/windows/ResourceMessageBox.h"

#include "platform/ui/dlg/MessageBox.h"

namespace {

std::u16string Load(const ResourceStrings& module, UINT id) { return module.LoadString(id).value_or(u""); }

} // namespace

int MessageBoxWithCaptionString(const ResourceStrings& module, ui::Wnd* owner, std::u16string_view text,
                                UINT captionId, UINT type)
{
    return ui::MessageBox(owner, text, Load(module, captionId), type);
}

int MessageBoxFromString(const ResourceStrings& module, ui::Wnd* owner, UINT textId, std::u16string_view caption,
                         UINT type)
{
    return ui::MessageBox(owner, Load(module, textId), caption, type);
}

int MessageBoxFromStrings(const ResourceStrings& module, ui::Wnd* owner, UINT textId, UINT captionId, UINT type)
{
    return ui::MessageBox(owner, Load(module, textId), Load(module, captionId), type);
}
