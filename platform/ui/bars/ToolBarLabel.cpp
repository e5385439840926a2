#include "platform/ui/bars/ToolBarLabel.h"

#include <QLabel>

namespace ui {

ToolBarLabel::ToolBarLabel(const QString& text, QObject* parent) : QWidgetAction(parent)
{
    auto* label = new QLabel(text);
    label->setTextFormat(Qt::PlainText);
    // Clicks fall through to the bar: a label is no command.
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    label->setContentsMargins(4, 0, 4, 0);
    setDefaultWidget(label);
    setText(text);
}

QString ToolBarLabel::Text() const { return text(); }

void ToolBarLabel::SetText(const QString& text)
{
    setText(text);
    Label()->setText(text);
}

QLabel* ToolBarLabel::Label() const { return static_cast<QLabel*>(defaultWidget()); }

} // namespace ui
