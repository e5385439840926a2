#pragma once
// The application style that sends Qt's own bars, menus, tool buttons, dock
// captions, tabs, combo boxes and scroll bars to the painting roles of the
// installed VisualManager; everything else is drawn by the base style.

#include <QProxyStyle>

namespace ui {

class KitStyle : public QProxyStyle {
public:
    KitStyle() = default;

    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget = nullptr) const override;
    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget = nullptr) const override;
    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                            const QWidget* widget = nullptr) const override;

    // Width of the image column of popup menus: the small icon size and a margin either side.
    int MenuGutterWidth() const;

private:
    bool DrawScrollBar(const QStyleOptionComplex* option, QPainter* painter) const;
    void DrawMenuBarItem(const QStyleOption* option, QPainter* painter, const QWidget* widget) const;
    void DrawDockTitle(const QStyleOption* option, QPainter* painter, const QWidget* widget) const;
    // Labels take the manager's text colours, whatever the palette says: a
    // copy of the option of its own type carries them to the base style.
    template <class Option>
    void DrawRecolouredLabel(ControlElement element, const Option& option, QPainter* painter,
                             const QWidget* widget) const;
};

} // namespace ui
