#include "app/controls/QelEdit.h"

#include "app/controls/FlatFrame.h"
#include "platform/ui/ctl/CtlColor.h"
#include "platform/ui/gfx/DC.h"
#include "platform/ui/gfx/GdiConstants.h"
#include "platform/ui/gfx/Geometry.h"
#include "platform/ui/msgids.h"
#include "platform/ui/wnd/Styles.h"
#include "platform/ui/wnd/VirtualKeys.h"

#include <QFontMetrics>
#include <QLineEdit>
#include <QEvent>
#include <QPalette>
#include <QPlainTextEdit>

#include <algorithm>

namespace controls {
namespace {

constexpr UINT EN_UPDATE = 0x0400;
constexpr UINT FrameChangedOnly = 0x223; // no move, no size, no owner z-order, frame changed

bool IsEmpty(const RECT& rc) { return rc.right <= rc.left || rc.bottom <= rc.top; }

} // namespace

class QelEdit::PaintWatcher : public QObject {
public:
    explicit PaintWatcher(QelEdit& edit) : m_edit(edit) {}

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            m_edit.FollowColours();
        return false;
    }

private:
    QelEdit& m_edit;
};

QelEdit::QelEdit() : m_borderColour(ui::CLR_INVALID) {}

QWidget* QelEdit::CreateWidget(QWidget* parent)
{
    if (GetStyle() & ui::ES_MULTILINE) {
        auto* edit = new QPlainTextEdit(parent);
        edit->setFrameShape(QFrame::NoFrame);
        edit->setReadOnly(GetStyle() & ui::ES_READONLY);
        return edit;
    }
    auto* edit = new QLineEdit(parent);
    edit->setFrame(false);
    edit->setReadOnly(GetStyle() & ui::ES_READONLY);
    return edit;
}

QelEdit::~QelEdit() = default;

void QelEdit::PreSubclassWindow()
{
    m_watcher = std::make_unique<PaintWatcher>(*this);
    Widget()->installEventFilter(m_watcher.get());
    if (auto* line = qobject_cast<QLineEdit*>(Widget()))
        line->setFrame(false);
    if (GetExStyle() & ui::WS_EX_CLIENTEDGE)
        SetNonClientMargins(RECT{ClientEdgeWidth, ClientEdgeWidth, ClientEdgeWidth, ClientEdgeWidth});
}

bool QelEdit::HasFlatFrame() const { return (GetExStyle() & ui::WS_EX_CLIENTEDGE) && m_ownBorder; }

UINT QelEdit::ColourKind() const
{
    const bool readOnly = (GetStyle() & ui::ES_READONLY) || !IsWindowEnabled();
    return readOnly ? ui::CTLCOLOR_STATIC : ui::CTLCOLOR_EDIT;
}

COLORREF QelEdit::FrameColour()
{
    auto dc = ui::DC::Measuring();
    ui::NegotiateCtlColor(*dc, *this, ColourKind());
    return FlatFrameColour(*dc, m_borderColour);
}

BOOL QelEdit::PreTranslateMessage(ui::Msg& msg)
{
    const bool ctrl = (ui::GetKeyState(ui::VK_CONTROL) & 0x8000) != 0;
    const bool shift = (ui::GetKeyState(ui::VK_SHIFT) & 0x8000) != 0;
    if (msg.message == ui::WM_KEYDOWN && msg.wParam == 'A' && ctrl && !shift) {
        if (auto* line = qobject_cast<QLineEdit*>(Widget()))
            line->selectAll();
        else if (auto* plain = qobject_cast<QPlainTextEdit*>(Widget())) {
            plain->selectAll();
            plain->ensureCursorVisible();
        }
        return TRUE;
    }
    return Wnd::PreTranslateMessage(msg);
}

void QelEdit::EnsureBands()
{
    if (m_centre && IsEmpty(m_upperBand))
        SetWindowPos(nullptr, 0, 0, 0, 0, FrameChangedOnly);
}

int QelEdit::TextLineHeight() const
{
    const QWidget* w = Widget();
    return w ? QFontMetrics(w->font()).boundingRect(QStringLiteral("Ky")).height() : 0;
}

LRESULT QelEdit::DefWindowProc(ui::Msg& msg)
{
    switch (msg.message) {
    case ui::WM_ERASEBKGND:
        EnsureBands();
        if (!m_eraseBackground)
            return 1;
        break;
    case ui::WM_GETDLGCODE:
        EnsureBands();
        break;
    case ui::WM_SETFOCUS:
    case ui::WM_KILLFOCUS:
        RecalcFrame();
        break;
    case ui::WM_SETTEXT: {
        const LRESULT result = Wnd::DefWindowProc(msg);
        const bool multiLine = (GetStyle() & ui::ES_MULTILINE) != 0;
        ui::Wnd* parent = GetParent();
        if (m_notifyOnSetText && multiLine && parent != nullptr && GetDlgCtrlID() != 0)
            parent->SendMessage(ui::WM_COMMAND, ui::MAKEWPARAM(GetDlgCtrlID(), EN_UPDATE),
                                GetSafeHwnd().ToLParam());
        return result;
    }
    default:
        break;
    }
    return Wnd::DefWindowProc(msg);
}

void QelEdit::OnNcCalcSize(RECT& proposed)
{
    const RECT window = proposed;
    Wnd::OnNcCalcSize(proposed);
    if (!m_centre)
        return;
    const int textHeight = TextLineHeight();
    const LONG clientHeight = proposed.bottom - proposed.top;
    if (IsEmpty(proposed))
        return;
    // A control lower than one line keeps its whole client area.
    const LONG offset = std::max<LONG>(0, (clientHeight - textHeight) / 2);
    const LONG vBorder = proposed.top - window.top;
    const LONG hBorder = proposed.left - window.left;
    const LONG w = window.right - window.left;
    const LONG h = window.bottom - window.top;
    m_upperBand = RECT{hBorder, vBorder, w - hBorder, vBorder + offset};
    m_lowerBand = RECT{hBorder, h - vBorder - offset, w - hBorder, h - vBorder};
    proposed.top += offset;
    proposed.bottom -= offset;
}

// The text field inside takes the colours the parent chose, as the frame does;
// asked before each paint, so a colour scheme switch shows at once.
void QelEdit::FollowColours()
{
    QWidget* w = Widget();
    if (w == nullptr)
        return;
    auto dc = ui::DC::Measuring();
    ui::NegotiateCtlColor(*dc, *this, ColourKind());
    const QPalette& palette = w->palette();
    if (palette.color(QPalette::Text) != ui::ToQColor(dc->GetTextColor()) ||
        palette.color(QPalette::Base) != ui::ToQColor(dc->GetBkColor()))
        ui::ApplyCtlColor(*this, ColourKind());
}


void QelEdit::OnNcPaint(ui::DC& dc)
{
    const bool bands = m_centre && !IsEmpty(m_upperBand);
    if (!bands && !HasFlatFrame())
        return;
    ui::NegotiateCtlColor(dc, *this, ColourKind());
    if (bands) {
        dc.FillSolidRect(m_lowerBand, dc.GetBkColor());
        dc.FillSolidRect(m_upperBand, dc.GetBkColor());
    }
    if (!HasFlatFrame())
        return;
    DrawFlatFrame(dc, *this, FlatFrameColour(dc, m_borderColour));
}

} // namespace controls
