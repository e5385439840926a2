#pragma once
// A text-only item of a toolbar: it shows its text in the bar's normal text
// colour, never looks disabled, has no image and runs no command. The bar
// keeps it in its button list under an id of its own so that customisation
// and saved layouts move it like a button.

#include <QWidgetAction>

class QLabel;

namespace ui {

class ToolBarLabel : public QWidgetAction {
public:
    ToolBarLabel(const QString& text, QObject* parent = nullptr);

    QString Text() const;
    void SetText(const QString& text);
    QLabel* Label() const;
};

} // namespace ui
