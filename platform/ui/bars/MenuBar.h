#pragma once
// The frame's menu bar with a widget in its right corner (the mode switcher):
// the menus get the bar's width less the corner's. Hiding the bar disables it
// too, so its hot keys stop while it is away.

#include <QMenuBar>

namespace ui {

class FrameWnd;

class MenuBar {
public:
    // Works on the menu bar that the frame's menu resource fills.
    explicit MenuBar(FrameWnd& frame);

    QMenuBar* Bar() const { return m_bar; }
    // The bar takes ownership of the widget.
    void SetCornerWidget(QWidget* corner);
    QWidget* CornerWidget() const;
    // Width left for the menu titles.
    int MenuWidth() const;
    void ShowBar(bool show);

private:
    QMenuBar* m_bar = nullptr;
};

} // namespace ui
