#pragma once
// The one object through which frames, bars, panes, menus, tabs and scroll
// bars get their look. Each virtual function is one painting role; the base
// draws a plain look from the palette, and the program installs its own
// manager with its colour schemes. Qt's own widgets reach these roles through
// KitStyle, our bar widgets call them directly.

#include "platform/types/WinTypes.h"
#include "platform/ui/gfx/GdiConstants.h"

#include <memory>
#include <string>

class QWidget;

namespace ui {

class DC;

// Highlight states of a toolbar or menu button; only 1 to 3 draw anything.
enum class HighlightState { None = 0, Hot = 1, Pressed = 2, Checked = 3, Disabled = 4 };

enum class ScrollPartState { Normal, Hot, Pressed };

struct ScrollBarPart {
    bool horizontal = true;
    ScrollPartState state = ScrollPartState::Normal;
    bool first = true; // arrow buttons: the one at the left or top end
};

// The caption of a tasks-pane group as the pane asks for it.
struct TasksGroupCaption {
    std::u16string text;
    bool special = false; // a group in the special colours
    bool collapsible = true;
    bool collapsed = false;
    bool hot = false;
    COLORREF textColour = CLR_NONE; // the group's own; CLR_NONE: the manager's
};

// One entry in a tasks-pane group.
struct TasksPaneItem {
    enum class Kind { Command, Label, Separator };
    Kind kind = Kind::Command;
    std::u16string text;
    bool enabled = true;
    bool hot = false;
    bool wrap = false; // word-wrapped over several lines instead of ending in an ellipsis
    COLORREF colour = CLR_NONE;
    COLORREF hotColour = CLR_NONE;
};

class VisualManager {
public:
    virtual ~VisualManager() = default;

    // Makes `manager` the one in use (null: the plain one) and has it read its colours.
    static void Install(std::unique_ptr<VisualManager> manager);
    static VisualManager& Instance();

    // The system colours changed, or the manager was just installed.
    virtual void OnUpdateSystemColors() {}

    // Background of a bar (toolbar, menu bar, status bar, dock area); colour CLR_NONE for the bar's own.
    virtual void OnFillBarBackground(DC& dc, QWidget* bar, const RECT& rc, COLORREF colour);
    // Background of a popup menu; the image column on the left gets its own fill when HasMenuGutter.
    virtual void OnFillPopupMenuBackground(DC& dc, const RECT& rc, int gutterWidth);
    virtual bool HasMenuGutter() const { return true; }
    // Caption of a docking pane; returns the caption text colour.
    virtual COLORREF OnFillPaneCaption(DC& dc, QWidget* pane, const RECT& rc, bool active);
    // Caption of a floating pane's frame; returns the caption text colour.
    virtual COLORREF OnFillMiniFrameCaption(DC& dc, const RECT& rc, bool active);
    virtual void OnDrawStatusBarPaneContent(DC& dc, const RECT& rc, const std::u16string& text, bool enabled);
    // A status pane's progress indicator: position of total, in `colour`.
    virtual void OnDrawStatusBarProgress(DC& dc, const RECT& rc, long position, long total, COLORREF colour);

    // Hot, pressed and checked toolbar or menu buttons: fill, then border.
    virtual void OnFillHighlightedArea(DC& dc, const RECT& rc, HighlightState state);
    virtual void OnDrawButtonBorder(DC& dc, const RECT& rc, HighlightState state);
    // The line between a menu button's face and its arrow part, from rc's top-left corner.
    virtual void OnDrawMenuButtonSplitLine(DC& dc, const RECT& rc, bool vertical);
    virtual int MenuArrowStyle() const { return 0; }
    // The drop-down button of a combo box.
    virtual void OnDrawComboDropButton(DC& dc, const RECT& rc, bool pressed, bool hot);

    virtual void OnEraseTabArea(DC& dc, const RECT& rc);
    virtual void OnDrawTab(DC& dc, const RECT& rc, bool active);
    virtual int NewTabStyle() const { return 0; }

    // A tasks-pane group: its caption, the frame around its body (open at the top), one entry.
    virtual void OnDrawTasksGroupCaption(DC& dc, const RECT& rc, const TasksGroupCaption& group);
    virtual void OnDrawTasksGroupBorder(DC& dc, const RECT& rc);
    virtual void OnDrawTask(DC& dc, const RECT& rc, const TasksPaneItem& task);

    virtual void OnFillAutoHideButton(DC& dc, const RECT& rc, bool vertical);
    virtual void OnDrawAutoHideButtonBorder(DC& dc, const RECT& rc);
    virtual COLORREF InactiveTextColor() const;
    // Text of menu-bar items and toolbar buttons.
    virtual COLORREF BarTextColor() const;
    // Text of a tab of a tab window.
    virtual COLORREF TabTextColor(bool active) const;
    // The colour docking markers treat as see-through.
    virtual COLORREF TransparencyKey() const { return RGB(255, 0, 255); }
    // Margin around the image of a toolbar's customise button.
    virtual int CustomizeButtonMargin() const { return 1; }

    // Scroll bars are painted by the three roles below only when this answers true.
    virtual bool OwnerDrawnScrollBars() const { return false; }
    virtual void OnScrollBarTrack(DC& dc, const RECT& rc, const ScrollBarPart& part);
    virtual void OnScrollBarThumb(DC& dc, const RECT& rc, const ScrollBarPart& part);
    virtual void OnScrollBarArrow(DC& dc, const RECT& rc, const ScrollBarPart& part);

protected:
    enum class Direction { Left, Up, Right, Down };
    // A small filled arrow centred in rc, pointing in `direction`.
    static void DrawChevron(DC& dc, const RECT& rc, Direction direction, COLORREF colour);
};

} // namespace ui
