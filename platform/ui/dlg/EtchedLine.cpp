#include "platform/ui/dlg/EtchedLine.h"

#include "platform/ui/gfx/DC.h"

#include <QPainter>

namespace ui {

EtchedLine::EtchedLine(UINT edges, QWidget* parent) : QWidget(parent), m_edges(edges) {}

void EtchedLine::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    DC dc(painter);
    RECT rc{0, 0, width(), height()};
    dc.DrawEdge(rc, EDGE_ETCHED, m_edges);
}

} // namespace ui
