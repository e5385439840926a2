#pragma once
// The etched lines of static controls: a horizontal one draws the top and
// bottom edges of its rectangle, a vertical one the left and right edges, so
// that a tall horizontal line frames what lies between its edges, as the
// dialogs laid out with them expect.

#include "platform/types/WinTypes.h"

#include <QWidget>

namespace ui {

class EtchedLine : public QWidget {
public:
    // edges: BF_TOP | BF_BOTTOM or BF_LEFT | BF_RIGHT.
    EtchedLine(UINT edges, QWidget* parent);

protected:
    void paintEvent(QPaintEvent*) override;

private:
    UINT m_edges;
};

} // namespace ui
