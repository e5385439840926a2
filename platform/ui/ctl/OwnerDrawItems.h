#pragma once
// The items of a list that its window measures and draws itself: what
// owner-drawn combo boxes and list boxes share. It paints the rows of a Qt item
// view through DrawItem, sizes them through MeasureItem (once for a fixed
// list, per item for a variable one, until a height is set), keeps each item's
// data, and tells the drawing code what changed since the item was last drawn.
//
// Each request goes to the control's parent first (WM_MEASUREITEM,
// WM_DRAWITEM, WM_DELETEITEM with the structure's address as lParam); a parent
// answering TRUE has done the work, otherwise the control's own handler runs,
// as the reflected request would.
//
// Qt repaints an item whole, so every draw has ODA_DRAWENTIRE; ODA_SELECT and
// ODA_FOCUS are added when the selection or the focus of the item changed.
// Drawing code that only adds a focus frame on ODA_FOCUS still finds a whole item.

#include "platform/types/WinTypes.h"
#include "platform/ui/ctl/OwnerDraw.h"

#include <QObject>
#include <QPersistentModelIndex>
#include <QPointer>

#include <functional>
#include <map>
#include <string>

class QAbstractItemDelegate;
class QAbstractItemModel;
class QAbstractItemView;
class QPainter;
class QStyleOptionViewItem;
class QWidget;

namespace ui {

class Wnd;

class OwnerDrawItems : public QObject {
public:
    struct Handlers {
        std::function<void(DrawItemStruct&)> draw;
        std::function<void(MeasureItemStruct&)> measure;
        std::function<void(DeleteItemStruct&)> remove;
        std::function<bool()> variable; // one height per item
    };

    OwnerDrawItems(Wnd& control, UINT ctlType, Handlers handlers);
    // A view that outlives its control (a template's list) gets Qt's painter back.
    ~OwnerDrawItems() override;

    // Paints the rows of `view` (the rows of its model are the control's items).
    void Install(QAbstractItemView& view);

    int Count() const;
    bool Valid(int row) const { return row >= 0 && row < Count(); }
    void SetData(int row, ULONG_PTR data);
    ULONG_PTR Data(int row) const;
    // The item's height as measured or set; items span `width`.
    int Height(int row, int width);
    void SetHeight(int row, int height);
    // Hands the item to DeleteItem before its row goes.
    void Deleting(int row);

    void Draw(QPainter& painter, const RECT& rc, int item, UINT action, UINT state);
    void PaintRow(QPainter& painter, const QStyleOptionViewItem& option, int row);
    // What Qt's row state means as ODS_* bits.
    static UINT StateOf(const QStyleOptionViewItem& option);

    // The plain look: the text in the selection colours when selected.
    static void DrawText(DrawItemStruct& dis, const std::u16string& text);
    // The plain height: the font's and 2 pixels.
    static UINT TextHeight(const QWidget& widget);

private:
    void Mark(const QModelIndex& index, UINT action);
    UINT TakeChanges(const QModelIndex& index);
    void Relayout();

    Wnd& m_control;
    UINT m_ctlType;
    Handlers m_handlers;
    QPointer<QAbstractItemView> m_view;
    QPointer<QAbstractItemModel> m_model;
    QPointer<QAbstractItemDelegate> m_painter;
    int m_fixedHeight = -1;
    std::map<QPersistentModelIndex, UINT> m_changes;
};

} // namespace ui
