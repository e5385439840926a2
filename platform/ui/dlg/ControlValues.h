#pragma once
// The values of standard controls whatever widget shows them: check state,
// text, selected index, slider position.

#include <QString>

class QWidget;

namespace ui {

// 0 unchecked, 1 checked, 2 indeterminate; -1 for a widget without a check state.
int GetCheck(const QWidget& w);
void SetCheck(QWidget& w, int state);
bool IsRadioButton(const QWidget& w);

QString GetControlText(const QWidget& w);
void SetControlText(QWidget& w, const QString& text);

// Current item of combo, list and tab controls; -1 when none.
int GetCurSel(const QWidget& w);
void SetCurSel(QWidget& w, int index);

int GetPos(const QWidget& w);
void SetPos(QWidget& w, int pos);

} // namespace ui
