#include "platform/ui/dlg/WindowClasses.h"

#include "platform/text/Utf.h"
#include "platform/ui/dlg/EtchedLine.h"
#include "platform/ui/gfx/GdiConstants.h"
#include "platform/ui/wnd/Styles.h"

#include <QCheckBox>
#include <QAbstractItemView>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSlider>
#include <QTabBar>
#include <QTreeWidget>

#include <algorithm>
#include <map>

namespace ui {
namespace {

QString Text(const DialogItemTemplate& item) { return text::ToQString(item.text); }

QWidget* MakeButton(QWidget* parent, const DialogItemTemplate& item)
{
    switch (item.style & BS_TYPEMASK) {
    case BS_CHECKBOX:
    case BS_AUTOCHECKBOX:
        return new QCheckBox(Text(item), parent);
    case BS_3STATE:
    case BS_AUTO3STATE: {
        auto* box = new QCheckBox(Text(item), parent);
        box->setTristate(true);
        return box;
    }
    case BS_RADIOBUTTON:
    case BS_AUTORADIOBUTTON: {
        auto* radio = new QRadioButton(Text(item), parent);
        radio->setAutoExclusive(false); // groups come from WS_GROUP, not from the parent
        return radio;
    }
    case BS_GROUPBOX:
        return new QGroupBox(Text(item), parent);
    default: {
        auto* button = new QPushButton(Text(item), parent);
        button->setDefault((item.style & BS_TYPEMASK) == BS_DEFPUSHBUTTON);
        button->setAutoDefault(false); // Enter is handled by the dialog as the window code expects
        return button;
    }
    }
}

QWidget* MakeEdit(QWidget* parent, const DialogItemTemplate& item)
{
    if (item.style & ES_MULTILINE) {
        auto* edit = new QPlainTextEdit(Text(item), parent);
        edit->setReadOnly(item.style & ES_READONLY);
        return edit;
    }
    auto* edit = new QLineEdit(Text(item), parent);
    edit->setReadOnly(item.style & ES_READONLY);
    if (item.style & ES_PASSWORD)
        edit->setEchoMode(QLineEdit::Password);
    if (item.style & ES_RIGHT)
        edit->setAlignment(Qt::AlignRight);
    return edit;
}

QWidget* MakeStatic(QWidget* parent, const DialogItemTemplate& item)
{
    const DWORD type = item.style & SS_TYPEMASK;
    if (type == SS_ETCHEDHORZ)
        return new EtchedLine(BF_TOP | BF_BOTTOM, parent);
    if (type == SS_ETCHEDVERT)
        return new EtchedLine(BF_LEFT | BF_RIGHT, parent);
    auto* label = new QLabel(Text(item), parent);
    if (type == SS_CENTER)
        label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    else if (type == SS_RIGHT)
        label->setAlignment(Qt::AlignRight | Qt::AlignTop);
    return label;
}

QWidget* MakeCombo(QWidget* parent, const DialogItemTemplate& item)
{
    auto* combo = new QComboBox(parent);
    combo->setEditable((item.style & 0x3) != CBS_DROPDOWNLIST);
    return combo;
}

QWidget* MakeListView(QWidget* parent, const DialogItemTemplate& item)
{
    if ((item.style & 0x3) == LVS_REPORT) {
        auto* tree = new QTreeWidget(parent);
        tree->setRootIsDecorated(false);
        tree->setHeaderLabels({QString()}); // an empty header until columns come
        tree->setHeaderHidden(item.style & LVS_NOCOLUMNHEADER);
        return tree;
    }
    auto* list = new QListWidget(parent);
    list->setViewMode((item.style & 0x3) == LVS_ICON ? QListView::IconMode : QListView::ListMode);
    return list;
}

QWidget* MakeTreeView(QWidget* parent, const DialogItemTemplate&)
{
    auto* tree = new QTreeWidget(parent);
    tree->setHeaderHidden(true); // a tree has one column and no header
    return tree;
}

QWidget* MakeTrackbar(QWidget* parent, const DialogItemTemplate& item)
{
    auto* slider = new QSlider(item.style & TBS_VERT ? Qt::Vertical : Qt::Horizontal, parent);
    slider->setRange(0, 100); // the common controls' default range
    slider->setTickPosition(item.style & TBS_NOTICKS ? QSlider::NoTicks : QSlider::TicksBelow);
    return slider;
}

QWidget* MakeUpDown(QWidget* parent, const DialogItemTemplate& item)
{
    // An arrow pair without a text of its own; its buddy shows the number.
    auto* arrows = new QScrollBar(item.style & UDS_HORZ ? Qt::Horizontal : Qt::Vertical, parent);
    arrows->setRange(0, 100);
    arrows->setInvertedAppearance(!(item.style & UDS_HORZ));
    return arrows;
}

std::map<std::u16string, WidgetFactory>& Classes()
{
    static std::map<std::u16string, WidgetFactory> classes{
        {u"BUTTON", MakeButton},
        {u"EDIT", MakeEdit},
        {u"STATIC", MakeStatic},
        {u"COMBOBOX", MakeCombo},
        {u"LISTBOX", [](QWidget* p, const DialogItemTemplate&) -> QWidget* { return new QListWidget(p); }},
        {u"SysListView32", MakeListView},
        {u"SysTreeView32", MakeTreeView},
        {u"msctls_trackbar32", MakeTrackbar},
        {u"msctls_updown32", MakeUpDown},
        {u"SysTabControl32", [](QWidget* p, const DialogItemTemplate&) -> QWidget* { return new QTabBar(p); }},
        {u"msctls_progress32", [](QWidget* p, const DialogItemTemplate&) -> QWidget* { return new QProgressBar(p); }},
    };
    return classes;
}

} // namespace

void RegisterWindowClass(const std::u16string& className, WidgetFactory factory)
{
    Classes()[className] = std::move(factory);
}

QWidget* MakeControl(const DialogItemTemplate& item, QWidget* parent)
{
    const auto it = Classes().find(item.className);
    return it != Classes().end() ? it->second(parent, item) : nullptr;
}

void PlaceControl(QWidget& control, const QRect& formRect)
{
    auto* combo = qobject_cast<QComboBox*>(&control);
    if (combo == nullptr) {
        control.setGeometry(formRect);
        return;
    }
    const int closed = combo->sizeHint().height();
    combo->setGeometry(formRect.x(), formRect.y(), formRect.width(), closed);
    combo->view()->window()->setMaximumHeight(std::max(formRect.height() - closed, closed)); // room for one item at least
}

} // namespace ui
