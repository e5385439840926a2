#pragma once
// A list box whose items its window measures and draws itself (layout
// pickers, transfer lists, thumbnail rows): every item goes through
// MeasureItem and DrawItem with its number, state and data, fixed-height lists
// measuring once and variable ones per item until a height is set. Without
// LBS_HASSTRINGS an added "string" is the item's data, as the window code
// expects. The list operations answer as it expects too (LB_ERR for a bad
// index) and are reachable as LB_* messages.
//
// Item rectangles and points are in the coordinates of the area the items
// scroll in (inside the frame), which is what the items are drawn in.

#include "platform/types/WinTypes.h"
#include "platform/ui/ctl/OwnerDraw.h"
#include "platform/ui/wnd/Wnd.h"

#include <memory>
#include <string>
#include <string_view>

class QListWidget;

namespace ui {

class OwnerDrawItems;

inline constexpr int LB_OKAY = 0;
inline constexpr int LB_ERR = -1;

inline constexpr DWORD LBS_OWNERDRAWFIXED = 0x0010;
inline constexpr DWORD LBS_OWNERDRAWVARIABLE = 0x0020;
inline constexpr DWORD LBS_HASSTRINGS = 0x0040;
inline constexpr DWORD LBS_NOINTEGRALHEIGHT = 0x0100;

inline constexpr UINT LB_ADDSTRING = 0x0180;
inline constexpr UINT LB_INSERTSTRING = 0x0181;
inline constexpr UINT LB_DELETESTRING = 0x0182;
inline constexpr UINT LB_RESETCONTENT = 0x0184;
inline constexpr UINT LB_SETSEL = 0x0185;
inline constexpr UINT LB_SETCURSEL = 0x0186;
inline constexpr UINT LB_GETSEL = 0x0187;
inline constexpr UINT LB_GETCURSEL = 0x0188;
inline constexpr UINT LB_GETTEXT = 0x0189;
inline constexpr UINT LB_GETTEXTLEN = 0x018A;
inline constexpr UINT LB_GETCOUNT = 0x018B;
inline constexpr UINT LB_GETTOPINDEX = 0x018E;
inline constexpr UINT LB_GETSELCOUNT = 0x0190;
inline constexpr UINT LB_GETSELITEMS = 0x0191;
inline constexpr UINT LB_SETTOPINDEX = 0x0197;
inline constexpr UINT LB_GETITEMRECT = 0x0198;
inline constexpr UINT LB_GETITEMDATA = 0x0199;
inline constexpr UINT LB_SETITEMDATA = 0x019A;
inline constexpr UINT LB_SETCARETINDEX = 0x019E;
inline constexpr UINT LB_GETCARETINDEX = 0x019F;
inline constexpr UINT LB_SETITEMHEIGHT = 0x01A0;
inline constexpr UINT LB_GETITEMHEIGHT = 0x01A1;
inline constexpr UINT LB_ITEMFROMPOINT = 0x01A9;

class OwnerDrawListBox : public Wnd {
public:
    OwnerDrawListBox();
    ~OwnerDrawListBox() override;

    QListWidget* List() const;

    int AddString(std::u16string_view text);
    int InsertString(int index, std::u16string_view text); // -1 appends
    // The number of items left, LB_ERR for a bad index. DeleteItem hears of the item first.
    int DeleteString(int index);
    void ResetContent();
    int GetCount() const;

    // Single-selection lists: the selected item; -1 clears. Lists with several
    // selectable rows answer LB_ERR to SetCurSel and give the caret item for GetCurSel.
    int GetCurSel() const;
    int SetCurSel(int index);
    // Lists with several selectable rows; index -1 is every item.
    int SetSel(int index, BOOL select = TRUE);
    int GetSel(int index) const; // > 0 selected, 0 not, LB_ERR bad index
    int GetSelCount() const;
    int GetSelItems(int maxItems, int* items) const; // ascending; the number written
    int GetCaretIndex() const;
    int SetCaretIndex(int index, BOOL scroll = TRUE);

    int SetItemData(int index, DWORD_PTR data);
    DWORD_PTR GetItemData(int index) const; // LB_ERR for a bad index
    int GetText(int index, std::u16string& text) const;
    int GetTextLen(int index) const;
    int SetItemHeight(int index, UINT height);
    int GetItemHeight(int index) const;
    int GetItemRect(int index, RECT* rc) const;
    // The item under pt, or the nearest one with outside TRUE.
    UINT ItemFromPoint(POINT pt, BOOL& outside) const;
    int GetTopIndex() const;
    int SetTopIndex(int index);

protected:
    QWidget* CreateWidget(QWidget* parent) override;
    void PreSubclassWindow() override;
    LRESULT DefWindowProc(Msg& msg) override;

    // Default drawing: the item's text in the selection colours when selected.
    virtual void DrawItem(DrawItemStruct& dis);
    // Default: the font's height and 2 pixels.
    virtual void MeasureItem(MeasureItemStruct& mis);
    virtual void DeleteItem(DeleteItemStruct&) {}

private:
    bool Valid(int index) const { return index >= 0 && index < GetCount(); }
    bool MultipleSelection() const;
    void ApplyStyle();
    void NotifyParent(UINT code);
    int AddFromMessage(int index, LPARAM lParam);
    LRESULT SelectionMessage(const Msg& msg);

    std::unique_ptr<OwnerDrawItems> m_items;
    bool m_createdHere = false;
    bool m_selectingByCall = false;
};

} // namespace ui
