#pragma once
// Message boxes whose texts are string resources of the module the caller
// names (normally the language module). Texts are shown whole, whatever
// their length; a missing string shows as empty.

#include "core/format/ResourceStrings.h"
#include "platform/types/WinTypes.h"
#include "platform/ui/wnd/Wnd.h"

#include <string_view>

int MessageBoxWithCaptionString(const ResourceStrings& module, ui::Wnd* owner, std::u16string_view text,
                                UINT captionId, UINT type);
int MessageBoxFromString(const ResourceStrings& module, ui::Wnd* owner, UINT textId, std::u16string_view caption,
                         UINT type);
int MessageBoxFromStrings(const ResourceStrings& module, ui::Wnd* owner, UINT textId, UINT captionId, UINT type);
