#pragma once
// A list view as the window code drives it: items with sub-item texts, data,
// state bits and images, report columns, hit tests and item rectangles, the
// NM_CLICK / NM_DBLCLK / NM_RCLICK / LVN_ITEMCHANGED notifications, and custom
// draw: before painting, each item and, when asked, each sub-item is offered
// as NM_CUSTOMDRAW (the control's reflected handler first, then its parent),
// whose answer may change the colours, skip the default drawing or ask for a
// post-paint call. The report view is a QTreeView, the others a QListView.

#include "platform/types/WinTypes.h"
#include "platform/ui/wnd/Msg.h"
#include "platform/ui/wnd/Wnd.h"

#include <memory>
#include <string>
#include <string_view>

class QAbstractItemView;
class QModelIndex;
class QStandardItemModel;
class QStyleOptionViewItem;

namespace ui {

class DC;
class ImageList;
class ListViewNotifier;

inline constexpr UINT NM_CUSTOMDRAW = static_cast<UINT>(-12);

inline constexpr UINT LVIS_FOCUSED = 0x0001;
inline constexpr UINT LVIS_SELECTED = 0x0002;
inline constexpr UINT LVIF_STATE = 0x0008;
inline constexpr int LVNI_ALL = 0x0000;
inline constexpr int LVNI_FOCUSED = 0x0001;
inline constexpr int LVNI_SELECTED = 0x0002;
inline constexpr int LVIR_BOUNDS = 0;
inline constexpr int LVIR_ICON = 1;
inline constexpr int LVIR_LABEL = 2;
inline constexpr int LVSIL_NORMAL = 0;
inline constexpr int LVSIL_SMALL = 1;
inline constexpr int LVCFMT_LEFT = 0;
inline constexpr int LVCFMT_RIGHT = 1;
inline constexpr int LVCFMT_CENTER = 2;

inline constexpr DWORD CDDS_PREPAINT = 0x00000001;
inline constexpr DWORD CDDS_POSTPAINT = 0x00000002;
inline constexpr DWORD CDDS_ITEM = 0x00010000;
inline constexpr DWORD CDDS_SUBITEM = 0x00020000;
inline constexpr DWORD CDDS_ITEMPREPAINT = CDDS_ITEM | CDDS_PREPAINT;
inline constexpr DWORD CDDS_ITEMPOSTPAINT = CDDS_ITEM | CDDS_POSTPAINT;
inline constexpr LRESULT CDRF_DODEFAULT = 0x00;
inline constexpr LRESULT CDRF_NEWFONT = 0x02;
inline constexpr LRESULT CDRF_SKIPDEFAULT = 0x04;
inline constexpr LRESULT CDRF_NOTIFYPOSTPAINT = 0x10;
inline constexpr LRESULT CDRF_NOTIFYITEMDRAW = 0x20;
inline constexpr LRESULT CDRF_NOTIFYSUBITEMDRAW = 0x20;
inline constexpr UINT CDIS_SELECTED = 0x0001;
inline constexpr UINT CDIS_FOCUS = 0x0010;

struct NMCUSTOMDRAW {
    NMHDR hdr;
    DWORD dwDrawStage = 0;
    DC* hdc = nullptr;
    RECT rc{};
    DWORD_PTR dwItemSpec = 0;
    UINT uItemState = 0;
    LPARAM lItemlParam = 0;
};

struct NMLVCUSTOMDRAW {
    NMCUSTOMDRAW nmcd;
    COLORREF clrText = 0;
    COLORREF clrTextBk = 0;
    int iSubItem = 0;
};

struct NMITEMACTIVATE {
    NMHDR hdr;
    int iItem = -1;
    int iSubItem = 0;
    POINT ptAction{};
};

struct NMLISTVIEW {
    NMHDR hdr;
    int iItem = -1;
    int iSubItem = 0;
    UINT uNewState = 0;
    UINT uOldState = 0;
    UINT uChanged = 0;
    POINT ptAction{};
    LPARAM lParam = 0;
};

class ListCtrl : public Wnd {
public:
    ListCtrl();
    ~ListCtrl() override;

    // The view kind comes from the style: LVS_REPORT, LVS_ICON, LVS_LIST, LVS_SMALLICON.
    BOOL Create(DWORD style, const RECT& rc, Wnd* parent, UINT id);
    QAbstractItemView* View() const;

    int InsertColumn(int column, std::u16string_view heading, int format = LVCFMT_LEFT, int width = -1);
    int InsertItem(int index, std::u16string_view text, int image = -1);
    BOOL SetItemText(int item, int subItem, std::u16string_view text);
    std::u16string GetItemText(int item, int subItem) const;
    BOOL DeleteItem(int item);
    BOOL DeleteAllItems();
    int GetItemCount() const;
    BOOL SetItemData(int item, DWORD_PTR data);
    DWORD_PTR GetItemData(int item) const;
    BOOL SetItemState(int item, UINT state, UINT mask);
    UINT GetItemState(int item, UINT mask) const;
    // The next item after `start` (-1: from the top) that has the flags' state.
    int GetNextItem(int start, int flags) const;
    // Not owned; must outlive the control.
    void SetImageList(const ImageList* images, int which);
    // The item under a client point, -1 for none.
    int HitTest(POINT pt) const;
    BOOL GetItemRect(int item, RECT* rc, int code) const;
    BOOL GetSubItemRect(int item, int subItem, int code, RECT* rc) const;
    BOOL EnsureVisible(int item);

    // Used by the item painter.
    void PaintCell(QPainter& painter, const QStyleOptionViewItem& option, const QModelIndex& index);

protected:
    QWidget* CreateWidget(QWidget* parent) override;

private:
    friend class ListViewport;
    bool Valid(int item) const { return item >= 0 && item < GetItemCount(); }
    bool IsReport() const;
    LRESULT SendCustomDraw(NMLVCUSTOMDRAW& cd);
    LRESULT Notify(NMHDR& header, UINT code);
    void BeginPaint();
    void DrawDefault(DC& dc, const RECT& rc, int item, int subItem, COLORREF text, COLORREF back);
    void OfferItem(NMLVCUSTOMDRAW cd, int row);
    QRect RowRect(int row) const;
    QRect ToClient(const QRect& viewportRect) const;

    DWORD m_createStyle = 0;
    QStandardItemModel* m_model = nullptr;
    const ImageList* m_images[2] = {nullptr, nullptr};
    // What the owner answered within the paint under way: for the control, and
    // for the item whose cells are being painted (a row paints its cells in order).
    LRESULT m_paintAnswer = CDRF_DODEFAULT;
    struct ItemAnswer {
        int row = -1;
        LRESULT answer = CDRF_DODEFAULT;
        COLORREF text = 0;
        COLORREF back = 0;
    };
    ItemAnswer m_item;
    QObject* m_filter = nullptr;
    std::unique_ptr<ListViewNotifier> m_notifier;
};

} // namespace ui
