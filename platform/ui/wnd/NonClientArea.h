#pragma once
// The band between a window's outer rectangle and its client rectangle, for
// windows that size and paint their own frame (flat one-pixel frames, bands
// above and below a vertically centred editor). The window decides the client
// rectangle in Wnd::OnNcCalcSize; the widget then lays its content out in that
// rectangle (its contents margins), and after each of its own paints the window
// paints the band through Wnd::OnNcPaint, clipped to the band.

#include "platform/types/WinTypes.h"

#include <QObject>
#include <QPointer>

class QWidget;

namespace ui {

class Wnd;

class NonClientArea : public QObject {
public:
    NonClientArea(Wnd& wnd, QWidget& widget);
    ~NonClientArea() override;

    void SetMargins(const RECT& margins) { m_margins = margins; }
    const RECT& Margins() const { return m_margins; }
    // Takes the client rectangle (window coordinates), kept inside the window.
    void SetClient(const RECT& client);
    const RECT& Client() const { return m_client; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void PaintBand();

    Wnd& m_wnd;
    QPointer<QWidget> m_widget;
    RECT m_margins{};
    RECT m_client{};
    bool m_inWidgetPaint = false;
};

} // namespace ui
