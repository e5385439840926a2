#pragma once
// State of one command's user interface (menu item, toolbar button, test probe)
// as the update handlers set it. Each kind of item applies the state its way.

#include "platform/types/WinTypes.h"

#include <string>

namespace ui {

class CmdTarget;

class CmdUI {
public:
    explicit CmdUI(UINT id) : m_nID(id) {}
    virtual ~CmdUI() = default;

    void Enable(BOOL on = TRUE);
    void SetCheck(int check = 1); // 0 off, 1 on, 2 indeterminate
    void SetRadio(BOOL on = TRUE);
    void SetText(const std::u16string& text);

    // Asks the target for an update; when no update handler answered and
    // disableIfNoHandler is set, the item is enabled exactly when some command
    // handler for it exists, so an item nobody serves shows disabled.
    void DoUpdate(CmdTarget& target, bool disableIfNoHandler);

    UINT m_nID;
    bool m_bEnableChanged = false;

protected:
    virtual void ApplyEnable(bool) {}
    virtual void ApplyCheck(int) {}
    virtual void ApplyRadio(bool on) { ApplyCheck(on ? 1 : 0); }
    virtual void ApplyText(const std::u16string&) {}
};

} // namespace ui
