#pragma once
// The layout of a frame's bars (where panes and toolbars dock, which are
// shown or floating, each toolbar's button list and text labels, which panes
// are auto-hidden on which side) as one binary value with a digest, kept in
// the settings store under the frame's key. A value that is missing, foreign
// or damaged in any part is refused as a whole and the current layout stays.

#include "platform/types/WinTypes.h"

#include <QByteArray>

#include <string>
#include <vector>

class QMainWindow;

namespace ui {

class ToolBar;

class BarState {
public:
    static QByteArray Save(const QMainWindow& frame, const std::vector<const ToolBar*>& toolBars);
    // False, with nothing changed, for a value this layer did not write.
    static bool Load(QMainWindow& frame, const std::vector<ToolBar*>& toolBars, const QByteArray& state);

    // "Software\\...\\<frame>" below the current user's hive; the value is
    // "BarState" of type REG_BINARY. Return the store's error code.
    static LSTATUS Write(const std::u16string& keyPath, const QByteArray& state);
    static LSTATUS Read(const std::u16string& keyPath, QByteArray& state);
};

} // namespace ui
