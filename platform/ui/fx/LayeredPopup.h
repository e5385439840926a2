#pragma once
// A frameless top-level window that floats over an owner window and shows a
// picture with per-pixel alpha under one constant alpha for the whole window
// (notices that fade in and out). It never takes the keyboard. The constant
// alpha is applied while painting, so it works on every platform, composited
// or not; only the see-through parts need a compositor.

#include "platform/types/WinTypes.h"
#include "platform/ui/wnd/Wnd.h"

#include <QImage>

namespace ui {

class LayeredPopup : public Wnd {
public:
    // A hidden popup owned by `owner` over `screenRect`.
    BOOL CreatePopup(Wnd* owner, const RECT& screenRect);

    // Replaces the picture (premultiplied alpha; the popup takes its size)
    // and the constant alpha, and repaints.
    void UpdateLayered(const QImage& picture, BYTE constantAlpha);
    void SetAlpha(BYTE alpha);
    BYTE Alpha() const { return m_alpha; }
    const QImage& Picture() const { return m_picture; }
    // Shows the popup; the window that has the keyboard keeps it.
    void ShowNoActivate();

protected:
    QWidget* CreateWidget(QWidget* parent) override;
    // The picture under the constant alpha, the rest see-through.
    void OnPaint(DC& dc);
    UI_DECLARE_MESSAGE_MAP()

private:
    QImage m_picture;
    BYTE m_alpha = 255;
};

} // namespace ui
