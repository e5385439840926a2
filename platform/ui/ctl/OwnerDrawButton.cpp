#include "platform/ui/ctl/OwnerDrawButton.h"

#include "platform/ui/gfx/DC.h"
#include "platform/ui/gfx/Geometry.h"
#include "platform/ui/gfx/MemDC.h"
#include "platform/ui/msgids.h"
#include "platform/ui/wnd/Styles.h"

#include <QEvent>
#include <QMouseEvent>
#include <QPushButton>

namespace ui {

class OwnerDrawFilter : public QObject {
public:
    explicit OwnerDrawFilter(OwnerDrawButton& button) : m_button(button) {}

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::Enter:
            m_button.SetHot(true);
            break;
        case QEvent::Leave:
        case QEvent::FocusOut:
        case QEvent::EnabledChange:
        case QEvent::WindowDeactivate:
            m_button.SetHot(false);
            break;
        default:
            break;
        }
        return false;
    }

private:
    OwnerDrawButton& m_button;
};

UI_BEGIN_MESSAGE_MAP(OwnerDrawButton, Wnd)
    UI_ON_WM_PAINT()
UI_END_MESSAGE_MAP()

OwnerDrawButton::OwnerDrawButton() = default;

OwnerDrawButton::~OwnerDrawButton()
{
    if (QWidget* w = Widget())
        w->removeEventFilter(m_filter);
    delete m_filter;
}

QAbstractButton* OwnerDrawButton::Button() const { return qobject_cast<QAbstractButton*>(Widget()); }

QWidget* OwnerDrawButton::CreateWidget(QWidget* parent)
{
    m_createdHere = true;
    auto* button = new QPushButton(parent);
    button->setAutoDefault(false);
    return button;
}

void OwnerDrawButton::PreSubclassWindow()
{
    m_type = GetStyle() & BS_TYPEMASK;
    ModifyStyle(BS_TYPEMASK, BS_OWNERDRAW);
    QAbstractButton* button = Button();
    if (button == nullptr)
        return;
    if (auto* push = qobject_cast<QPushButton*>(button); push != nullptr && m_type == BS_DEFPUSHBUTTON)
        push->setDefault(true);
    button->setAttribute(Qt::WA_Hover);
    m_filter = new OwnerDrawFilter(*this);
    button->installEventFilter(m_filter);
    // A dialog already reports the clicks of its template buttons.
    if (m_createdHere)
        QObject::connect(button, &QAbstractButton::clicked, m_filter, [this] { NotifyClicked(); });
}

void OwnerDrawButton::NotifyClicked()
{
    Wnd* parent = GetParent();
    if (parent == nullptr)
        return;
    parent->SendMessage(WM_COMMAND, MAKEWPARAM(static_cast<int>(GetDlgCtrlID()), static_cast<int>(BN_CLICKED)),
                        GetSafeHwnd().ToLParam());
}

UINT OwnerDrawButton::ItemState() const
{
    const QAbstractButton* button = Button();
    if (button == nullptr)
        return 0;
    UINT state = 0;
    if (button->isDown())
        state |= ODS_SELECTED;
    if (!button->isEnabled())
        state |= ODS_DISABLED;
    if (button->isChecked())
        state |= ODS_CHECKED;
    if (button->hasFocus())
        state |= ODS_FOCUS;
    if (auto* push = qobject_cast<const QPushButton*>(button); push != nullptr && push->isDefault())
        state |= ODS_DEFAULT;
    if (m_hot)
        state |= ODS_HOTLIGHT;
    return state;
}

void OwnerDrawButton::OnPaint(DC& dc)
{
    const Rect client(Widget()->rect());
    MemDC buffer(dc, client);
    DrawItemStruct dis;
    dis.CtlType = ODT_BUTTON;
    dis.CtlID = GetDlgCtrlID();
    dis.itemAction = ODA_DRAWENTIRE;
    dis.itemState = ItemState();
    dis.hwndItem = GetSafeHwnd();
    dis.hDC = &buffer.Dc();
    dis.rcItem = client;
    DrawItem(dis);
}

void OwnerDrawButton::DrawItem(DrawItemStruct&) {}

void OwnerDrawButton::SetHot(bool hot)
{
    if (hot == m_hot)
        return;
    m_hot = hot;
    if (QWidget* w = Widget())
        w->repaint();
}

LRESULT OwnerDrawButton::DefWindowProc(Msg& msg)
{
    QAbstractButton* button = Button();
    if (button == nullptr)
        return Wnd::DefWindowProc(msg);
    switch (msg.message) {
    case BM_GETCHECK:
        return button->isChecked() ? BST_CHECKED : BST_UNCHECKED;
    case BM_SETCHECK:
        button->setCheckable(true);
        button->setChecked(msg.wParam != BST_UNCHECKED);
        return 0;
    case BM_GETSTATE:
        return (button->isChecked() ? BST_CHECKED : 0) | (button->isDown() ? 0x0004 : 0) | (m_hot ? 0x0200 : 0);
    case BM_SETSTATE:
        button->setDown(msg.wParam != 0);
        return 0;
    case BM_SETSTYLE: {
        // The button stays owner-drawn; only the default role follows the new type.
        const DWORD type = static_cast<DWORD>(msg.wParam) & BS_TYPEMASK;
        m_type = type;
        ModifyStyle(~BS_TYPEMASK, static_cast<DWORD>(msg.wParam) & ~BS_TYPEMASK);
        if (auto* push = qobject_cast<QPushButton*>(button); push != nullptr && type <= BS_DEFPUSHBUTTON)
            push->setDefault(type == BS_DEFPUSHBUTTON);
        if (msg.lParam != 0)
            button->repaint();
        return 0;
    }
    case BM_CLICK:
        button->click();
        return 0;
    default:
        return Wnd::DefWindowProc(msg);
    }
}

} // namespace ui
