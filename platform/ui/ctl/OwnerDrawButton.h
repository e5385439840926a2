#pragma once
// A push button that paints every state itself. Each paint hands DrawItem an
// off-screen DC and the button's state (pressed, hot, focused, disabled,
// default, checked), so the face is copied to the screen in one piece.
// Works on a button it creates and on a dialog's button it subclasses.
//
// A click reaches the button's own reflected handler first, then the parent
// as BN_CLICKED; a double click counts as a second click, so fast clicking is
// never lost. The check state and style answer the button messages.

#include "platform/types/WinTypes.h"
#include "platform/ui/ctl/OwnerDraw.h"
#include "platform/ui/wnd/Wnd.h"

class QAbstractButton;

namespace ui {

inline constexpr UINT BM_GETCHECK = 0x00F0;
inline constexpr UINT BM_SETCHECK = 0x00F1;
inline constexpr UINT BM_GETSTATE = 0x00F2;
inline constexpr UINT BM_SETSTATE = 0x00F3;
inline constexpr UINT BM_SETSTYLE = 0x00F4;
inline constexpr UINT BM_CLICK = 0x00F5;

inline constexpr int BST_UNCHECKED = 0;
inline constexpr int BST_CHECKED = 1;
inline constexpr int BST_INDETERMINATE = 2;

class OwnerDrawButton : public Wnd {
public:
    OwnerDrawButton();
    ~OwnerDrawButton() override;

    QAbstractButton* Button() const;
    // The type bits (BS_PUSHBUTTON, BS_DEFPUSHBUTTON, BS_CHECKBOX, ...) the
    // button had before it became owner-drawn.
    DWORD ButtonType() const { return m_type; }
    bool IsHot() const { return m_hot; }
    // The state bits DrawItem would get now.
    UINT ItemState() const;

protected:
    QWidget* CreateWidget(QWidget* parent) override;
    void PreSubclassWindow() override;
    LRESULT DefWindowProc(Msg& msg) override;

    // Paints the whole face into dis.hDC within dis.rcItem.
    virtual void DrawItem(DrawItemStruct& dis);
    void OnPaint(DC& dc);
    UI_DECLARE_MESSAGE_MAP()

private:
    friend class OwnerDrawFilter;
    void SetHot(bool hot);
    void NotifyClicked();

    DWORD m_type = 0;
    bool m_hot = false;
    bool m_createdHere = false;
    QObject* m_filter = nullptr;
};

} // namespace ui
