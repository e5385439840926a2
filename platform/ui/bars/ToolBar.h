#pragma once
// A toolbar of a frame built from a toolbar resource: command buttons with
// images cut from the resource's bitmap strip, separators, text-only labels,
// drop-down buttons with a menu, and the button list the user may change and
// the frame saves.

#include "platform/types/WinTypes.h"
#include "platform/ui/gfx/ImageList.h"

#include <QPointer>
#include <QToolBar>

#include <map>
#include <memory>
#include <string_view>
#include <vector>

class QMenu;
class QToolButton;

namespace ui {

class FrameWnd;
class ToolBarLabel;

class ToolBar {
public:
    explicit ToolBar(FrameWnd& frame);
    ~ToolBar();
    ToolBar(const ToolBar&) = delete;
    ToolBar& operator=(const ToolBar&) = delete;

    // FALSE when the resource is missing; the bar is then left empty.
    BOOL LoadToolBar(UINT resourceId, Qt::ToolBarArea area = Qt::TopToolBarArea);
    QToolBar* Bar() const { return m_bar; }
    UINT ResourceId() const { return m_resourceId; }
    FrameWnd& Frame() const { return m_frame; }
    // The commands of the resource, in its order: what customisation may put on the bar.
    std::vector<UINT> ResourceCommands() const;

    int GetCount() const { return static_cast<int>(m_buttons.size()); }
    // The command of a button; 0 for a separator or a bad index.
    UINT GetItemID(int index) const;
    int CommandToIndex(UINT id) const;
    const ImageList& Images() const { return m_images; }
    // Gives the buttons their pictures from a strip of 16 × 16 images added to
    // the shared lists (the large copies on screens above 96 pixels per inch).
    // FALSE, with the pictures unchanged, when the strip cannot be used.
    BOOL SetToolbarImages(const QImage& strip);

    enum class DropDown {
        Instant,     // the whole button opens the menu (buttons without a command of their own)
        SplitButton, // the face runs the command, the arrow opens the menu
    };
    BOOL SetDropDown(UINT id, QMenu* menu, DropDown kind);
    QToolButton* Button(UINT id) const;

    // The buttons in order (0 = separator), as customisation and saved state keep them.
    std::vector<UINT> GetButtons() const { return m_buttons; }
    // Ids the bar does not know (neither a command of its resource nor one of
    // its labels, e.g. from a layout saved by an older version) are left out.
    void SetButtons(const std::vector<UINT>& ids);
    // Back to the resource's list with the labels the program placed.
    void ResetButtons() { SetButtons(m_defaultButtons); }

    // A text-only item at `index` of the list (-1: at the end), also part of
    // the list that ResetButtons restores. `labelId` names it in the list; it
    // runs no command. FALSE when the id is 0, a command of the resource or
    // already in use.
    BOOL InsertLabel(UINT labelId, std::u16string_view text, int index = -1);
    bool IsLabel(UINT id) const { return m_labels.contains(id); }
    // What the customisation lists show for an entry: command or label text.
    QString ItemText(UINT id) const;

    // Text labels on every command button, beside its image.
    void SetTextLabels(bool on);
    bool TextLabels() const { return m_textLabels; }
    // Each button's tip gets the frame's shortcut for its command, e.g. "Open (Ctrl+O)".
    void UpdateShortcutTips();

    // What a button shows: its image, its text or both. FALSE for a command the bar lacks.
    BOOL SetButtonLook(UINT id, bool showImage, bool showText);
    // Also renames a label.
    BOOL SetButtonText(UINT id, std::u16string_view text);
    // From now on the bar has a row of its own and fills its whole width.
    void MakeStretched();
    bool IsStretched() const { return m_stretched; }

    // Every toolbar of the process, oldest first.
    static const std::vector<ToolBar*>& All();
    // Appends the buttons of every toolbar with that command, bar by bar in
    // list order; returns the number of entries in `found`.
    static int FindButtonsByCommand(UINT id, std::vector<QToolButton*>& found);

private:
    struct Look {
        bool image = true;
        bool text = false;
    };
    void AddButton(UINT id);
    void ApplyLook(UINT id);
    bool Knows(UINT id) const;

    FrameWnd& m_frame;
    QPointer<QToolBar> m_bar; // the frame may destroy the bar first
    UINT m_resourceId = 0;
    ImageList m_images;
    std::map<UINT, int> m_imageOf;
    std::vector<UINT> m_buttons;
    std::vector<UINT> m_defaultButtons;
    std::map<UINT, std::unique_ptr<ToolBarLabel>> m_labels;
    std::map<UINT, Look> m_looks;
    bool m_textLabels = false;
    bool m_stretched = false;
};

} // namespace ui
