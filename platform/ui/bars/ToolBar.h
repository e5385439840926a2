#pragma once
// A toolbar of a frame built from a toolbar resource: command buttons with
// images cut from the resource's bitmap strip, separators, drop-down buttons
// with a menu, and the button list the user may change and the frame saves.

#include "platform/types/WinTypes.h"
#include "platform/ui/gfx/ImageList.h"

#include <QPointer>
#include <QToolBar>

#include <map>
#include <string_view>
#include <vector>

class QMenu;
class QToolButton;

namespace ui {

class FrameWnd;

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
    void SetButtons(const std::vector<UINT>& ids);

    // What a button shows: its image, its text or both. FALSE for a command the bar lacks.
    BOOL SetButtonLook(UINT id, bool showImage, bool showText);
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
    void AddButton(UINT id);

    FrameWnd& m_frame;
    QPointer<QToolBar> m_bar; // the frame may destroy the bar first
    UINT m_resourceId = 0;
    ImageList m_images;
    std::map<UINT, int> m_imageOf;
    std::vector<UINT> m_buttons;
    bool m_stretched = false;
};

} // namespace ui
