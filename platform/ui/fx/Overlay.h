#pragma once
// A cover laid over one of our own windows: a colour (faders over a view) or
// a frozen picture of what the window showed (while it is rebuilt beneath),
// under a constant alpha. It is a child of the covered window and follows its
// size, so it needs no screen capture and no top-level tricks; covering a
// whole monitor means covering a full-screen window.

#include "platform/types/WinTypes.h"

#include <QImage>
#include <QWidget>

#include <optional>

namespace ui {

class Overlay : public QWidget {
public:
    // Covers all of `host`, or only `area` of it (host coordinates). Hidden until shown.
    explicit Overlay(QWidget* host, std::optional<QRect> area = std::nullopt);

    void SetColor(COLORREF colour);
    // Takes what the covered area shows now and shows it instead, with the wait cursor.
    void Freeze();
    bool IsFrozen() const { return !m_picture.isNull(); }
    void SetAlpha(BYTE alpha);
    BYTE Alpha() const { return m_alpha; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void FollowHost();

    QWidget* m_host;
    std::optional<QRect> m_area;
    QColor m_colour = Qt::black;
    QImage m_picture;
    BYTE m_alpha = 255;
};

} // namespace ui
