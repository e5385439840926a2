#pragma once
// The caption of a docking pane: its title (left or centred between the
// buttons) on the visual manager's caption background, and its caption
// buttons, each known by the hit-test code the kit gives it. What a button
// does follows from its code: 19 closes (hides) the pane, 9 pins it on or off
// (auto-hide), 8 floats a docked pane or docks a floating one.

#include "platform/types/WinTypes.h"

#include <QWidget>

#include <functional>
#include <vector>

class QAbstractButton;

namespace ui {

inline constexpr int HTNOWHERE = 0;
inline constexpr int HTCAPTION = 2;
inline constexpr int HTMINBUTTON = 8;
inline constexpr int HTMAXBUTTON = 9;
inline constexpr int HTOBJECT = 19;

enum class CaptionAction { None, Close, TogglePin, ToggleFloat };

CaptionAction CaptionActionOf(int hitCode);

class PaneCaption : public QWidget {
public:
    // pressed hears the hit code of a clicked button.
    PaneCaption(QWidget& pane, std::function<void(int)> pressed);

    void SetCentred(bool centred);
    // Replaces the buttons; they sit at the right end in the order given.
    void SetButtons(const std::vector<int>& hitCodes);
    const std::vector<int>& Buttons() const { return m_codes; }
    QAbstractButton* Button(int hitCode) const;
    // A button's code where one is, HTCAPTION elsewhere in the caption, else HTNOWHERE.
    int HitTest(const QPoint& pt) const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent*) override;
    void resizeEvent(QResizeEvent*) override;

private:
    void Place();

    QWidget& m_pane;
    std::function<void(int)> m_pressed;
    bool m_centred = false;
    std::vector<int> m_codes;
    std::vector<QAbstractButton*> m_buttons;
    COLORREF m_textColour = 0;
};

} // namespace ui
