#pragma once
// A combo box whose items its window measures and draws itself (font and
// icon lists): every item of the drop-down list and the current item in the
// closed box go through MeasureItem and DrawItem, with the item's number,
// state and data. Fixed-height lists measure once, variable ones per item.
// The list operations answer as the window code expects (CB_ERR for a bad index).

#include "platform/types/WinTypes.h"
#include "platform/ui/ctl/OwnerDraw.h"
#include "platform/ui/wnd/Wnd.h"

#include <memory>
#include <string>
#include <string_view>

class QComboBox;

namespace ui {

class OwnerDrawItems;

inline constexpr int CB_ERR = -1;
inline constexpr DWORD CBS_OWNERDRAWFIXED = 0x0010;
inline constexpr DWORD CBS_OWNERDRAWVARIABLE = 0x0020;
inline constexpr UINT ODS_COMBOBOXEDIT = 0x1000;

class OwnerDrawComboBox : public Wnd {
public:
    OwnerDrawComboBox();
    ~OwnerDrawComboBox() override;

    QComboBox* Combo() const;

    int AddString(std::u16string_view text);
    int InsertString(int index, std::u16string_view text); // -1 appends
    // The number of items left, CB_ERR for a bad index. DeleteItem hears of the item first.
    int DeleteString(int index);
    void ResetContent();
    int GetCount() const;
    int GetCurSel() const;
    int SetCurSel(int index); // -1 clears the selection; CB_ERR for a bad index
    int SetItemData(int index, DWORD_PTR data);
    DWORD_PTR GetItemData(int index) const; // CB_ERR for a bad index
    int GetLBText(int index, std::u16string& text) const;
    // index -1 is the closed box's own field.
    int SetItemHeight(int index, UINT height);
    int GetItemHeight(int index) const;
    int SetDroppedWidth(UINT width);
    int GetDroppedWidth() const;
    BOOL SetCueBanner(std::u16string_view text);

protected:
    QWidget* CreateWidget(QWidget* parent) override;
    void PreSubclassWindow() override;

    // Default drawing: the item's text in the selection colours when selected.
    virtual void DrawItem(DrawItemStruct& dis);
    // Default: the font's height and 2 pixels.
    virtual void MeasureItem(MeasureItemStruct& mis);
    virtual void DeleteItem(DeleteItemStruct&) {}
    // The closed box shows its current item the way the list does.
    void OnPaint(DC& dc);
    UI_DECLARE_MESSAGE_MAP()

private:
    bool Valid(int index) const { return index >= 0 && index < GetCount(); }

    std::unique_ptr<OwnerDrawItems> m_items;
    int m_fieldHeight = -1;
};

} // namespace ui
