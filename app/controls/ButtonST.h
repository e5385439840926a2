#pragma once
// The owner-drawn push button most of the program's buttons are built on. It
// paints every state itself in fixed steps (background, border, image,
// caption, focus) that subclasses replace one at a time, and adds a flat mode
// that lights up under the mouse, a check-box mode, a pop-up menu, a link, a
// tooltip and images with generated grey or darker second copies.
//
// Setters answer one of the Result codes; a setter with a repaint flag
// repaints the whole button when it is set.

#include "platform/types/WinTypes.h"
#include "platform/ui/ctl/OwnerDrawButton.h"
#include "platform/ui/gfx/Icon.h"

#include <QImage>

#include <array>
#include <memory>
#include <string>

namespace ui {
class Menu;
}

namespace controls {

class ButtonST : public ui::OwnerDrawButton {
public:
    enum Result : DWORD {
        BTNST_OK = 0,
        BTNST_INVALIDRESOURCE = 1,
        BTNST_FAILEDMASK = 2,
        BTNST_INVALIDINDEX = 3,
        BTNST_INVALIDALIGN = 4,
        BTNST_BADPARAM = 5,
        BTNST_INVALIDPRESSEDSTYLE = 6,
    };
    // Colour slots: background and caption while hovered or pressed, normal, focused.
    enum ColorSlot : BYTE {
        BTNST_COLOR_BK_IN = 0,
        BTNST_COLOR_FG_IN = 1,
        BTNST_COLOR_BK_OUT = 2,
        BTNST_COLOR_FG_OUT = 3,
        BTNST_COLOR_BK_FOCUS = 4,
        BTNST_COLOR_FG_FOCUS = 5,
        BTNST_MAX_COLORS = 6,
    };
    enum Align : BYTE { ST_ALIGN_HORIZ = 0, ST_ALIGN_VERT = 1, ST_ALIGN_HORIZ_RIGHT = 2, ST_ALIGN_OVERLAP = 3 };
    // Second images made from the first one.
    static constexpr int BTNST_AUTO_DARKER = -3;
    static constexpr int BTNST_AUTO_GRAY = -2;

    ButtonST();
    ~ButtonST() override;

    // Icons of the resource module at these sizes; secondId may be 0, BTNST_AUTO_GRAY or BTNST_AUTO_DARKER.
    DWORD SetIcon(UINT id, SIZE size, int secondId, SIZE secondSize);
    // A null first icon leaves the button without icons.
    DWORD SetIcon(const QImage& icon, const QImage& second = QImage());
    DWORD SetIcon(const QImage& icon, int generatedSecond);
    // Pictures whose pixels of the transparent colour show the background.
    DWORD SetBitmaps(const QImage& bitmap, COLORREF transparent, int generatedSecond = 0);
    DWORD SetDisabledIcon(UINT id, SIZE size);
    DWORD SetDisabledIcon(const QImage& icon);
    // Margins 0, window resized to the image.
    DWORD SizeToImage();

    DWORD SetFlat(bool flat, bool repaint = true);
    DWORD SetAlignment(BYTE align, bool repaint = true);
    // Style 0 shifts a pressed image and caption by (1, 1), style 1 by (0, 2).
    DWORD SetPressedShift(int style, bool repaint = true);
    DWORD DrawBorder(bool draw, bool repaint = true);
    DWORD SetFlatFocus(bool draw, bool repaint = true);
    DWORD SetDefaultColors(bool repaint = true);
    DWORD SetColor(BYTE slot, COLORREF colour, bool repaint = true);
    DWORD GetColor(BYTE slot, COLORREF* colour) const;
    // Moves all three channels by the same amount, lowered so that none clips.
    DWORD ShiftColor(BYTE slot, short offset, bool repaint = true);
    DWORD SetCheck(int check, bool repaint = true);
    int GetCheck() const { return m_checked ? 1 : 0; }
    // The parent's pixels show through; with a fill colour that colour does.
    DWORD SetTransparent(bool repaint = true);
    DWORD SetOpaquePressed(bool opaque, bool repaint = true);
    DWORD SetBkFillColor(COLORREF colour);
    bool GetDefault() const { return m_default; }

    void SetTooltipText(std::u16string_view text, bool activate = true);
    void SetTooltipText(UINT stringId, bool activate = true);
    void ActivateTooltip(bool activate = true);
    std::u16string TooltipText() const { return m_tooltip; }
    // Opened on click; up to 260 characters kept.
    DWORD SetLinkUrl(std::u16string_view url);
    // The first sub-menu opens under the button; the chosen command is posted to owner.
    DWORD SetMenu(UINT menuId, ui::Wnd* owner, bool repaint = true);
    DWORD SetMenu(std::unique_ptr<ui::Menu> menu, ui::Wnd* owner, bool repaint = true);
    // Sent (message, sub-menu address, parameter) before the menu opens.
    DWORD SetMenuCallback(ui::Wnd* wnd, UINT message, LPARAM parameter);

    bool IsCheckBox() const { return m_checkBox; }
    // The mouse is over a flat button.
    bool IsHovered() const { return m_flat && IsHot(); }
    bool IsFlat() const { return m_flat; }
    bool DrawsBorder() const { return m_drawBorder; }
    // The image the next paint shows: 0 the first, 1 the second.
    int ChosenImage() const;

    // Owners set these directly: the drop-down triangle and its colour.
    bool dropArrow = false;
    COLORREF arrowColour = 0;

protected:
    void PreSubclassWindow() override;
    void DrawItem(ui::DrawItemStruct& dis) override;
    LRESULT DefWindowProc(ui::Msg& msg) override;

    virtual void OnSysColorChange();
    virtual void OnDrawBackground(ui::DC& dc, RECT& rc);
    virtual void OnDrawBorder(ui::DC& dc, RECT& rc);
    virtual void DrawIconImage(ui::DC& dc, bool hasCaption, const RECT& item, RECT& caption, bool pressed, bool disabled);
    virtual void DrawDisabledIcon(ui::DC& dc, bool hasCaption, const RECT& item, RECT& caption, bool pressed,
                                  bool disabled);
    virtual void DrawCaption(ui::DC& dc, const std::u16string& text, const RECT& item, RECT& caption, bool pressed,
                             bool disabled);

    // Where an image of this size goes; moves the caption rectangle aside.
    RECT PrepareImageRect(bool hasCaption, const RECT& item, RECT& caption, bool pressed, SIZE image) const;
    void Repaint(bool repaint);
    // Stores a flag and repaints when asked.
    DWORD SetFlag(bool& field, bool on, bool repaint);

    // State of the paint in progress.
    bool m_pressed = false;
    bool m_focused = false;
    bool m_disabled = false;
    std::array<COLORREF, BTNST_MAX_COLORS> m_colours{};
    POINT m_pressedShift{1, 1};
    bool m_opaquePressed = false;

private:
    struct Image {
        ui::Icon icon;
        SIZE size{};
    };
    BOOL OnClicked();
    void OnSysColorChangeMessage() { OnSysColorChange(); }
    void OpenMenu();
    void FreeImages();
    void DrawDropArrow(ui::DC& dc, const RECT& item) const;
    static Image MakeImage(const QImage& picture);

    POINT m_imageMargin{3, 3};
    bool m_flat = true;
    bool m_transparent = false;
    bool m_default = false;
    bool m_checkBox = false;
    bool m_checked = false;
    bool m_drawBorder = true;
    bool m_flatFocus = false;
    BYTE m_align = ST_ALIGN_HORIZ;
    bool m_fill = false;
    COLORREF m_fillColour = 0;
    bool m_menuPushed = false;
    std::array<Image, 2> m_images;
    Image m_disabledIcon;
    std::unique_ptr<ui::Menu> m_menu;
    ui::Hwnd m_menuOwner;
    ui::Hwnd m_callbackWnd;
    UINT m_callbackMessage = 0;
    LPARAM m_callbackParameter = 0;
    std::u16string m_tooltip;
    std::u16string m_link;

    UI_DECLARE_MESSAGE_MAP()
};

} // namespace controls
