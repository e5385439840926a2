#include "platform/ui/wnd/Styles.h"

#include <algorithm>
#include <array>
#include <utility>

namespace ui {

std::optional<DWORD> StyleByName(std::string_view name)
{
#define UI_STYLE_ENTRY(n, value) std::pair<std::string_view, DWORD>{#n, value},
    static constexpr std::array table{UI_STYLE_LIST(UI_STYLE_ENTRY)};
#undef UI_STYLE_ENTRY
    const auto it = std::find_if(table.begin(), table.end(), [&](const auto& e) { return e.first == name; });
    if (it == table.end())
        return std::nullopt;
    return it->second;
}

} // namespace ui
