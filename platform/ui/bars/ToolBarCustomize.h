#pragma once
// The dialog in which the user customises the toolbars of a frame: text
// labels on or off, and each bar's button list (add from the commands the
// bar's resource knows, remove, move, reset). Every change shows on the bar at
// once and is kept with the bar state. When the dialog closes, the
// application's accelerator propagation runs for the frame's kind and every
// toolbar's tips show the shortcuts as they now are.

#include "platform/types/WinTypes.h"

#include <QDialog>

#include <functional>
#include <vector>

class QCheckBox;
class QComboBox;
class QListWidget;
class QPushButton;

namespace ui {

class FrameWnd;
class ToolBar;

class ToolBarCustomize : public QDialog {
public:
    using AcceleratorPropagation = std::function<void(FrameWnd& frame, int frameKind)>;

    ToolBarCustomize(FrameWnd& frame, int frameKind, QWidget* parent = nullptr);

    // Installed once by the application; runs as any customisation dialog closes.
    static void SetAcceleratorPropagation(AcceleratorPropagation hook);

    // The frame's toolbar whose buttons the dialog shows (null: the frame has none).
    ToolBar* Current() const;

protected:
    void done(int result) override;

private:
    void BuildLayout();
    void ShowBar();
    void ShowLists(int selectRow);
    void EnableMoves();
    void Change(std::vector<UINT> buttons, int selectRow);
    void AddCommand();
    void RemoveButton();
    void MoveButton(int by);
    int SelectedRow() const;

    FrameWnd& m_frame;
    int m_frameKind;
    std::vector<ToolBar*> m_bars;
    bool m_closed = false;
    QComboBox* m_barChoice = nullptr;
    QCheckBox* m_textLabels = nullptr;
    QListWidget* m_buttons = nullptr;
    QListWidget* m_commands = nullptr;
    QPushButton* m_remove = nullptr;
    QPushButton* m_up = nullptr;
    QPushButton* m_down = nullptr;
};

} // namespace ui
