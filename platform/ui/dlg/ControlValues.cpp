#include "platform/ui/dlg/ControlValues.h"

#include <QAbstractButton>
#include <QAbstractSlider>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QRadioButton>
#include <QTabBar>

namespace ui {

int GetCheck(const QWidget& w)
{
    if (const auto* box = qobject_cast<const QCheckBox*>(&w))
        return box->checkState() == Qt::PartiallyChecked ? 2 : box->isChecked() ? 1 : 0;
    if (const auto* button = qobject_cast<const QAbstractButton*>(&w); button && button->isCheckable())
        return button->isChecked() ? 1 : 0;
    return -1;
}

void SetCheck(QWidget& w, int state)
{
    if (auto* box = qobject_cast<QCheckBox*>(&w)) {
        box->setCheckState(state == 2 && box->isTristate() ? Qt::PartiallyChecked : state != 0 ? Qt::Checked : Qt::Unchecked);
        return;
    }
    if (auto* button = qobject_cast<QAbstractButton*>(&w); button && button->isCheckable())
        button->setChecked(state != 0);
}

bool IsRadioButton(const QWidget& w) { return qobject_cast<const QRadioButton*>(&w) != nullptr; }

QString GetControlText(const QWidget& w)
{
    if (const auto* edit = qobject_cast<const QLineEdit*>(&w)) return edit->text();
    if (const auto* plain = qobject_cast<const QPlainTextEdit*>(&w)) return plain->toPlainText();
    if (const auto* label = qobject_cast<const QLabel*>(&w)) return label->text();
    if (const auto* button = qobject_cast<const QAbstractButton*>(&w)) return button->text();
    if (const auto* combo = qobject_cast<const QComboBox*>(&w)) return combo->currentText();
    if (const auto* group = qobject_cast<const QGroupBox*>(&w)) return group->title();
    return w.windowTitle();
}

void SetControlText(QWidget& w, const QString& text)
{
    if (auto* edit = qobject_cast<QLineEdit*>(&w)) edit->setText(text);
    else if (auto* plain = qobject_cast<QPlainTextEdit*>(&w)) plain->setPlainText(text);
    else if (auto* label = qobject_cast<QLabel*>(&w)) label->setText(text);
    else if (auto* button = qobject_cast<QAbstractButton*>(&w)) button->setText(text);
    else if (auto* combo = qobject_cast<QComboBox*>(&w); combo && combo->isEditable()) combo->setEditText(text);
    else if (auto* group = qobject_cast<QGroupBox*>(&w)) group->setTitle(text);
    else w.setWindowTitle(text);
}

int GetCurSel(const QWidget& w)
{
    if (const auto* combo = qobject_cast<const QComboBox*>(&w)) return combo->currentIndex();
    if (const auto* list = qobject_cast<const QListWidget*>(&w)) return list->currentRow();
    if (const auto* tabs = qobject_cast<const QTabBar*>(&w)) return tabs->currentIndex();
    return -1;
}

void SetCurSel(QWidget& w, int index)
{
    if (auto* combo = qobject_cast<QComboBox*>(&w)) combo->setCurrentIndex(index);
    else if (auto* list = qobject_cast<QListWidget*>(&w)) list->setCurrentRow(index);
    else if (auto* tabs = qobject_cast<QTabBar*>(&w)) tabs->setCurrentIndex(index);
}

int GetPos(const QWidget& w)
{
    if (const auto* slider = qobject_cast<const QAbstractSlider*>(&w)) return slider->value();
    if (const auto* bar = qobject_cast<const QProgressBar*>(&w)) return bar->value();
    return 0;
}

void SetPos(QWidget& w, int pos)
{
    if (auto* slider = qobject_cast<QAbstractSlider*>(&w)) slider->setValue(pos);
    else if (auto* bar = qobject_cast<QProgressBar*>(&w)) bar->setValue(pos);
}

} // namespace ui
