#include "platform/ui/dlg/Dialog.h"

#include "platform/text/Utf.h"
#include "platform/ui/dlg/ControlValues.h"
#include "platform/ui/dlg/ControlNotifications.h"
#include "platform/ui/dlg/DataExchange.h"
#include "platform/ui/dlg/DialogCodes.h"
#include "platform/ui/dlg/WindowClasses.h"
#include "platform/ui/gfx/DisplayScale.h"
#include "platform/ui/msgids.h"
#include "platform/ui/res/Res.h"
#include "platform/ui/wnd/Styles.h"

#include <QAbstractButton>
#include <QAbstractSlider>
#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QRadioButton>
#include <QDialog>
#include <QEvent>
#include <QEventLoop>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabBar>

#include <functional>

namespace ui {
namespace {

// The dialog font: "MS Shell Dlg" and friends stand for the system's dialog font.
QFont TemplateFont(const DialogTemplate& t)
{
    QFont font = QApplication::font();
    if (!t.fontFace.empty() && t.fontFace.rfind(u"MS Shell Dlg", 0) != 0)
        font.setFamily(text::ToQString(t.fontFace));
    font.setPointSize(t.pointSize > 0 ? t.pointSize : 8);
    return font;
}

// Average character width and height of the font, as dialog units are defined.
QSize BaseUnits(const QFont& font)
{
    const QFontMetrics fm(font);
    const int width = fm.horizontalAdvance(QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
    return QSize((width / 26 + 1) / 2, fm.height());
}

// A template rectangle as the dialog manager places it: position and size
// each scaled and rounded on their own.
QRect ToPixels(const RECT& dlu, QSize base)
{
    const auto x = [&](LONG v) { return MulDiv(v, base.width(), 4); };
    const auto y = [&](LONG v) { return MulDiv(v, base.height(), 8); };
    return QRect(x(dlu.left), y(dlu.top), x(dlu.right - dlu.left), y(dlu.bottom - dlu.top));
}

// A static with SS_NOTIFY reports clicks and double clicks.
class StaticClickFilter : public QObject {
public:
    StaticClickFilter(QObject* parent, std::function<void(UINT)> notify) : QObject(parent), m_notify(std::move(notify)) {}

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::MouseButtonRelease)
            m_notify(STN_CLICKED);
        else if (event->type() == QEvent::MouseButtonDblClick)
            m_notify(STN_DBLCLK);
        return false;
    }

private:
    std::function<void(UINT)> m_notify;
};

void NotifyParent(Hwnd dialog, const Wnd& item, UINT code)
{
    SendMessage(dialog, WM_COMMAND, MAKEWPARAM(static_cast<int>(item.GetDlgCtrlID()), static_cast<int>(code)),
                item.GetSafeHwnd().ToLParam());
}

} // namespace

UI_BEGIN_MESSAGE_MAP(Dialog, Wnd)
    UI_ON_MESSAGE(WM_INITDIALOG, OnInitDialogMessage)
    UI_ON_COMMAND(IDOK, OnOKCommand)
    UI_ON_COMMAND(IDCANCEL, OnCancelCommand)
UI_END_MESSAGE_MAP()

Dialog::Dialog(UINT templateId, Wnd* parent) : m_templateId(templateId), m_parent(parent) {}

Dialog::~Dialog() { DestroyWindow(); }

bool Dialog::Build(Wnd* parent, bool modal)
{
    m_template = Res::Dialog(m_templateId);
    if (!m_template || GetSafeHwnd())
        return false;
    if (m_systemFont)
        m_template->fontFace.clear();
    const bool child = (m_template->style & WS_CHILD) != 0 && !modal;
    QWidget* parentWidget = parent ? parent->Widget() : nullptr;
    QWidget* widget = child ? new QWidget(parentWidget) : new QDialog(parentWidget);
    const QFont font = TemplateFont(*m_template);
    widget->setFont(font);
    m_baseUnits = BaseUnits(font);
    const QRect frame = ToPixels(m_template->rect, m_baseUnits);
    child ? widget->setGeometry(frame) : widget->resize(frame.size());
    widget->setWindowTitle(text::ToQString(m_template->caption));
    ModifyStyle(~0u, m_template->style);
    if (!Attach(widget, true) || !BuildItems()) {
        DestroyWindow();
        return false;
    }
    Msg init;
    init.message = WM_INITDIALOG;
    const BOOL focusDefault = static_cast<BOOL>(Dispatch(init));
    if (focusDefault)
        if (QWidget* first = widget->nextInFocusChain(); first && first != widget)
            first->setFocus(Qt::TabFocusReason);
    return true;
}

bool Dialog::BuildItems()
{
    QWidget* previous = nullptr;
    QLabel* mnemonic = nullptr; // a text whose "&" letter moves the focus to the next control
    QButtonGroup* radios = nullptr;
    for (const DialogItemTemplate& item : m_template->items) {
        QWidget* control = MakeControl(item, Widget());
        if (control == nullptr) {
            qWarning("dialog %u: control %d has the unknown class \"%s\"", m_templateId, item.id,
                     qPrintable(text::ToQString(item.className)));
            return false;
        }
        PlaceControl(*control, ToPixels(item.rect, m_baseUnits));
        control->setEnabled(!(item.style & WS_DISABLED));
        control->setVisible(item.style & WS_VISIBLE); // hidden items often only mark an area
        control->setFocusPolicy(item.style & WS_TABSTOP ? Qt::StrongFocus : Qt::ClickFocus);
        if (previous != nullptr)
            QWidget::setTabOrder(previous, control);
        previous = control;
        if (mnemonic != nullptr) {
            mnemonic->setBuddy(control);
            mnemonic = nullptr;
        }
        if (auto* label = qobject_cast<QLabel*>(control); label && !(item.style & SS_NOPREFIX) && label->text().contains(u'&'))
            mnemonic = label;
        if (item.style & WS_GROUP)
            radios = nullptr;
        if (auto* radio = qobject_cast<QRadioButton*>(control); radio && (item.style & BS_TYPEMASK) == BS_AUTORADIOBUTTON) {
            if (radios == nullptr)
                radios = new QButtonGroup(Widget()); // one exclusive group per WS_GROUP run
            radios->addButton(radio);
        }
        auto wrapper = std::make_unique<Wnd>();
        wrapper->Attach(control, false); // the dialog's widget owns its children
        wrapper->SetDlgCtrlID(static_cast<UINT>(item.id));
        wrapper->ModifyStyle(~0u, item.style);
        ConnectNotifications(*control, *wrapper, item.className);
        m_items.push_back(std::move(wrapper));
    }
    return true;
}

void Dialog::ConnectNotifications(QWidget& control, Wnd& item, const std::u16string& className)
{
    const Hwnd dialog = GetSafeHwnd();
    Wnd* wrapper = &item;
    // The wrapper may be replaced by a subclassing control; notify from whoever holds the widget.
    auto from = [&control, wrapper]() -> const Wnd& { const Wnd* w = Wnd::FromWidget(&control); return w ? *w : *wrapper; };
    if (auto* button = qobject_cast<QAbstractButton*>(&control))
        QObject::connect(button, &QAbstractButton::clicked, &control, [=] { NotifyParent(dialog, from(), BN_CLICKED); });
    if (auto* edit = qobject_cast<QLineEdit*>(&control))
        QObject::connect(edit, &QLineEdit::textChanged, &control, [=] {
            NotifyParent(dialog, from(), EN_UPDATE);
            NotifyParent(dialog, from(), EN_CHANGE);
        });
    if (auto* plain = qobject_cast<QPlainTextEdit*>(&control))
        QObject::connect(plain, &QPlainTextEdit::textChanged, &control, [=] {
            NotifyParent(dialog, from(), EN_UPDATE);
            NotifyParent(dialog, from(), EN_CHANGE);
        });
    if (auto* combo = qobject_cast<QComboBox*>(&control)) {
        QObject::connect(combo, &QComboBox::activated, &control, [=] {
            NotifyParent(dialog, from(), CBN_SELCHANGE);
            NotifyParent(dialog, from(), CBN_SELENDOK);
        });
        QObject::connect(combo, &QComboBox::editTextChanged, &control, [=] {
            NotifyParent(dialog, from(), CBN_EDITUPDATE);
            NotifyParent(dialog, from(), CBN_EDITCHANGE);
        });
    }
    if (qobject_cast<QLabel*>(&control) != nullptr && (item.GetStyle() & SS_NOTIFY))
        control.installEventFilter(new StaticClickFilter(&control, [=](UINT code) { NotifyParent(dialog, from(), code); }));
    ConnectControlNotifications(className, control, dialog, from);
    if (auto* list = qobject_cast<QListWidget*>(&control); list && className == u"LISTBOX")
        QObject::connect(list, &QListWidget::currentRowChanged, &control, [=] { NotifyParent(dialog, from(), LBN_SELCHANGE); });
    // Up-down arrows tell their steps their own way (ConnectControlNotifications).
    if (auto* slider = qobject_cast<QAbstractSlider*>(&control); slider && className != u"msctls_updown32")
        QObject::connect(slider, &QAbstractSlider::valueChanged, &control, [=](int pos) {
            const UINT message = slider->orientation() == Qt::Horizontal ? WM_HSCROLL : WM_VSCROLL;
            ui::SendMessage(dialog, message, MAKEWPARAM(TB_THUMBTRACK, pos), from().GetSafeHwnd().ToLParam());
        });
}

INT_PTR Dialog::DoModal()
{
    if (!Build(m_parent, true))
        return -1;
    auto* dialog = static_cast<QDialog*>(Widget());
    dialog->setWindowModality(Qt::ApplicationModal);
    QEventLoop loop;
    m_loop = &loop;
    m_result = IDCANCEL;
    dialog->show();
    if (GetSafeHwnd()) // OnInitDialog may already have ended the dialog
        loop.exec();
    m_loop = nullptr;
    const int result = m_result;
    DestroyWindow();
    return result;
}

BOOL Dialog::Create(Wnd* parent)
{
    if (!Build(parent, false))
        return FALSE;
    if (m_template->style & WS_VISIBLE)
        Widget()->show();
    return TRUE;
}

void Dialog::EndDialog(int result)
{
    m_result = result;
    if (m_loop != nullptr)
        m_loop->exit(result);
    else if (QWidget* w = Widget())
        w->hide();
}

LRESULT Dialog::OnInitDialogMessage(WPARAM, LPARAM) { return OnInitDialog(); }

BOOL Dialog::OnInitDialog()
{
    UpdateData(FALSE);
    return TRUE;
}

void Dialog::OnOK()
{
    if (UpdateData(TRUE))
        EndDialog(IDOK);
}

void Dialog::OnCancel() { EndDialog(IDCANCEL); }

BOOL Dialog::UpdateData(BOOL saveAndValidate)
{
    DataExchange dx(*this, saveAndValidate != FALSE);
    DoDataExchange(dx);
    return dx.Failed() ? FALSE : TRUE;
}

LRESULT Dialog::DefWindowProc(Msg& msg)
{
    if (msg.message == WM_CLOSE) {
        // Closing a dialog's window is its Cancel.
        SendMessage(WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
        return 0;
    }
    return Wnd::DefWindowProc(msg);
}

BOOL Dialog::PreTranslateMessage(Msg& msg)
{
    const bool navigation = msg.wParam == VK_RETURN || msg.wParam == VK_ESCAPE || msg.wParam == VK_TAB;
    if (msg.message != WM_KEYDOWN || !navigation)
        return FALSE;
    QWidget* focus = QApplication::focusWidget();
    Wnd* focused = Wnd::FromWidget(focus);
    if (focused != nullptr && focused != this && ControlWantsKey(*focused, msg))
        return FALSE;
    if (msg.wParam == VK_TAB) {
        MoveFocus(focus, !(QApplication::keyboardModifiers() & Qt::ShiftModifier));
        return TRUE;
    }
    int id = IDCANCEL;
    if (msg.wParam == VK_RETURN) {
        const bool onButton = qobject_cast<QPushButton*>(focus) != nullptr && focused != nullptr && focused != this;
        id = onButton ? static_cast<int>(focused->GetDlgCtrlID()) : GetDefID();
        if (const Wnd* target = GetDlgItem(id); target && !target->IsWindowEnabled())
            return TRUE;
    }
    const Wnd* item = GetDlgItem(id);
    SendMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), item ? item->GetSafeHwnd().ToLParam() : 0);
    return TRUE;
}

// The dialog moves the focus itself, so a control that would take Tab as
// input (a multi-line edit) gives it up unless it asked to keep it.
void Dialog::MoveFocus(QWidget* from, bool forward)
{
    QWidget* start = from != nullptr && Widget()->isAncestorOf(from) ? from : Widget();
    for (QWidget* w = start;;) {
        w = forward ? w->nextInFocusChain() : w->previousInFocusChain();
        if (w == start)
            return;
        if (Widget()->isAncestorOf(w) && w->isVisibleTo(Widget()) && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus)) {
            w->setFocus(forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
            return;
        }
    }
}

int Dialog::GetDefID() const
{
    for (const auto& item : m_items)
        if (const auto* button = qobject_cast<const QPushButton*>(item->Widget()); button && button->isDefault())
            return static_cast<int>(item->GetDlgCtrlID());
    return IDOK;
}

QWidget* Dialog::ItemWidget(int id) const
{
    const Wnd* item = GetDlgItem(id);
    return item ? item->Widget() : nullptr;
}

std::unique_ptr<Wnd> Dialog::TakeItem(UINT id)
{
    const auto it = std::find_if(m_items.begin(), m_items.end(), [&](const auto& w) { return w->GetDlgCtrlID() == id; });
    if (it == m_items.end())
        return nullptr;
    std::unique_ptr<Wnd> item = std::move(*it);
    m_items.erase(it);
    return item;
}

BOOL Dialog::SubclassDlgItem(UINT id, Wnd& control)
{
    if (control.GetSafeHwnd())
        return FALSE;
    std::unique_ptr<Wnd> item = TakeItem(id);
    if (!item)
        return FALSE;
    const DWORD style = item->GetStyle();
    QWidget* widget = item->Detach();
    control.SetDlgCtrlID(id);
    control.ModifyStyle(~0u, style);
    return control.Attach(widget, false); // the dialog's widget still owns it
}

BOOL Dialog::PlaceOver(UINT id, Wnd& control)
{
    std::unique_ptr<Wnd> item = TakeItem(id);
    if (!item || control.GetSafeHwnd())
        return FALSE;
    QWidget* old = item->Widget();
    const DWORD style = item->GetStyle();
    const QRect rect = old->geometry();
    if (!control.Create(text::FromQString(GetControlText(*old)), (style | WS_CHILD) & ~WS_VISIBLE,
                        RECT{rect.left(), rect.top(), rect.right() + 1, rect.bottom() + 1}, this, id))
        return FALSE;
    QWidget* fresh = control.Widget();
    fresh->setFocusPolicy(old->focusPolicy());
    fresh->setEnabled(old->isEnabled());
    fresh->stackUnder(old);
    // Take the placeholder's place in the tab order: right after the item before it.
    QWidget* before = old->previousInFocusChain();
    item.reset();
    fresh->setVisible(!old->isHidden());
    delete old;
    if (before != nullptr && before != Widget())
        QWidget::setTabOrder(before, fresh);
    return TRUE;
}

void Dialog::CheckDlgButton(int id, UINT check)
{
    if (QWidget* w = ItemWidget(id))
        SetCheck(*w, static_cast<int>(check));
}

UINT Dialog::IsDlgButtonChecked(int id) const
{
    const QWidget* w = ItemWidget(id);
    const int state = w ? GetCheck(*w) : 0;
    return state < 0 ? 0 : static_cast<UINT>(state);
}

void Dialog::CheckRadioButton(int first, int last, int check)
{
    for (int id = first; id <= last; ++id)
        CheckDlgButton(id, id == check ? 1 : 0);
}

void Dialog::SetDlgItemText(int id, std::u16string_view text)
{
    if (QWidget* w = ItemWidget(id))
        SetControlText(*w, text::ToQString(text));
}

std::u16string Dialog::GetDlgItemText(int id) const
{
    const QWidget* w = ItemWidget(id);
    return w ? text::FromQString(GetControlText(*w)) : std::u16string();
}

void Dialog::SetDlgItemInt(int id, UINT value, BOOL isSigned)
{
    const QString text = isSigned ? QString::number(static_cast<INT>(value)) : QString::number(value);
    SetDlgItemText(id, text::FromQString(text));
}

UINT Dialog::GetDlgItemInt(int id, BOOL* translated, BOOL isSigned) const
{
    bool ok = false;
    const QString text = text::ToQString(GetDlgItemText(id)).trimmed();
    const UINT value = isSigned ? static_cast<UINT>(text.toInt(&ok)) : text.toUInt(&ok);
    if (translated)
        *translated = ok ? TRUE : FALSE;
    return ok ? value : 0;
}

std::vector<int> Dialog::RadioGroup(int firstId) const
{
    std::vector<int> group;
    if (!m_template)
        return group;
    const auto& items = m_template->items;
    auto it = std::find_if(items.begin(), items.end(), [&](const auto& i) { return i.id == firstId; });
    for (; it != items.end(); ++it) {
        if (!group.empty() && (it->style & WS_GROUP))
            break;
        const DWORD type = it->style & BS_TYPEMASK;
        if (it->className == u"BUTTON" && (type == BS_RADIOBUTTON || type == BS_AUTORADIOBUTTON))
            group.push_back(it->id);
    }
    return group;
}

void Dialog::MapDialogRect(RECT* rc) const
{
    // Each edge on its own, unlike the placement of template items.
    *rc = RECT{MulDiv(rc->left, m_baseUnits.width(), 4), MulDiv(rc->top, m_baseUnits.height(), 8),
               MulDiv(rc->right, m_baseUnits.width(), 4), MulDiv(rc->bottom, m_baseUnits.height(), 8)};
}

} // namespace ui
