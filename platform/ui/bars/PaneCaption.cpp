#include "platform/ui/bars/PaneCaption.h"

#include "platform/text/Utf.h"
#include "platform/ui/gfx/DC.h"
#include "platform/ui/gfx/Geometry.h"
#include "platform/ui/visual/VisualManager.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFontMetrics>
#include <QPainter>

namespace ui {
namespace {

constexpr int ButtonSize = 14;
constexpr int Gap = 2;

// A small face with the button's mark in the caption's text colour.
class CaptionButton : public QAbstractButton {
public:
    CaptionButton(int code, const COLORREF& colour, QWidget* parent) : QAbstractButton(parent), m_code(code), m_colour(colour)
    {
        setFixedSize(ButtonSize, ButtonSize);
        setFocusPolicy(Qt::NoFocus);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        DC dc(painter);
        const Pen pen(PS_SOLID, 1, m_colour);
        dc.SelectObject(pen);
        const int a = 3;
        const int b = ButtonSize - 4;
        switch (m_code) {
        case HTOBJECT: // a cross
            dc.MoveTo(a, a);
            dc.LineTo(b + 1, b + 1);
            dc.MoveTo(b, a);
            dc.LineTo(a - 1, b + 1);
            break;
        case HTMAXBUTTON: // a pin: head and needle
            dc.Rectangle(RECT{a + 2, a, b - 1, b - 3});
            dc.MoveTo(ButtonSize / 2, b - 3);
            dc.LineTo(ButtonSize / 2, b + 1);
            break;
        default: // a downward chevron
            for (int row = 0; row < 3; ++row) {
                dc.MoveTo(a + row, a + 3 + row);
                dc.LineTo(b + 1 - row, a + 3 + row);
            }
            break;
        }
    }

private:
    int m_code;
    const COLORREF& m_colour;
};

} // namespace

CaptionAction CaptionActionOf(int hitCode)
{
    switch (hitCode) {
    case HTOBJECT: return CaptionAction::Close;
    case HTMAXBUTTON: return CaptionAction::TogglePin;
    case HTMINBUTTON: return CaptionAction::ToggleFloat;
    default: return CaptionAction::None;
    }
}

PaneCaption::PaneCaption(QWidget& pane, std::function<void(int)> pressed)
    : QWidget(&pane), m_pane(pane), m_pressed(std::move(pressed))
{
    connect(&pane, &QWidget::windowTitleChanged, this, [this] { update(); });
}

void PaneCaption::SetCentred(bool centred)
{
    m_centred = centred;
    update();
}

void PaneCaption::SetButtons(const std::vector<int>& hitCodes)
{
    for (QAbstractButton* b : m_buttons)
        delete b;
    m_buttons.clear();
    m_codes = hitCodes;
    for (int code : hitCodes) {
        auto* button = new CaptionButton(code, m_textColour, this);
        connect(button, &QAbstractButton::clicked, this, [this, code] { m_pressed(code); });
        button->show();
        m_buttons.push_back(button);
    }
    Place();
}

QAbstractButton* PaneCaption::Button(int hitCode) const
{
    for (size_t i = 0; i < m_codes.size(); ++i)
        if (m_codes[i] == hitCode)
            return m_buttons[i];
    return nullptr;
}

int PaneCaption::HitTest(const QPoint& pt) const
{
    for (size_t i = 0; i < m_buttons.size(); ++i)
        if (m_buttons[i]->geometry().contains(pt))
            return m_codes[i];
    return rect().contains(pt) ? HTCAPTION : HTNOWHERE;
}

QSize PaneCaption::sizeHint() const
{
    const int text = QFontMetrics(font()).height() + 4;
    return QSize(static_cast<int>(m_buttons.size()) * (ButtonSize + Gap) + 40, std::max(text, ButtonSize + 2 * Gap));
}

void PaneCaption::resizeEvent(QResizeEvent*) { Place(); }

void PaneCaption::Place()
{
    // The first button is the rightmost: the kit lays its buttons out from the right.
    int right = width() - Gap;
    for (QAbstractButton* b : m_buttons) {
        right -= ButtonSize;
        b->move(right, (height() - ButtonSize) / 2);
        right -= Gap;
    }
}

void PaneCaption::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    DC dc(painter);
    const Rect caption(rect());
    // The title runs up to the leftmost button.
    Rect title = caption;
    if (!m_buttons.empty())
        title.right = m_buttons.back()->geometry().left();
    const bool active = m_pane.isAncestorOf(QApplication::focusWidget());
    m_textColour = VisualManager::Instance().OnFillPaneCaption(dc, &m_pane, caption, active);
    title.top += 1;
    title.left += m_centred ? 0 : 4;
    dc.SetBkMode(TRANSPARENT);
    dc.SetTextColor(m_textColour);
    dc.DrawText(text::FromQString(m_pane.windowTitle()), title,
                (m_centred ? DT_CENTER : DT_LEFT) | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS);
    for (QAbstractButton* b : m_buttons)
        b->update();
}

} // namespace ui
