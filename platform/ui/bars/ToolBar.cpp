#include "platform/ui/bars/ToolBar.h"

#include "platform/text/Utf.h"
#include "platform/ui/bars/ToolBarImages.h"
#include "platform/ui/bars/ToolBarLabel.h"
#include "platform/ui/cmd/FrameWnd.h"
#include "platform/ui/res/Res.h"
#include "platform/ui/wnd/VirtualKeys.h"

#include <QKeySequence>
#include <QMainWindow>
#include <QMenu>
#include <QRegularExpression>
#include <QToolButton>

#include <algorithm>

namespace ui {

namespace {
// Button strips mark their background with this colour.
constexpr COLORREF StripBackground = RGB(255, 0, 255);
} // namespace

namespace {
std::vector<ToolBar*>& Live()
{
    static std::vector<ToolBar*> bars;
    return bars;
}

// The text of the first shortcut for the command, empty when it has none.
QString ShortcutText(const AccelTable& table, UINT id)
{
    for (const ACCEL& a : table.Entries()) {
        if (a.cmd != id)
            continue;
        Qt::KeyboardModifiers mods;
        if (a.fVirt & FCONTROL) mods |= Qt::ControlModifier;
        if (a.fVirt & FSHIFT) mods |= Qt::ShiftModifier;
        if (a.fVirt & FALT) mods |= Qt::AltModifier;
        const int key = (a.fVirt & FVIRTKEY) ? QtKeyFromVirtualKey(a.key) : QChar(a.key).toUpper().unicode();
        if (key != 0)
            return QKeySequence(QKeyCombination(mods, static_cast<Qt::Key>(key))).toString(QKeySequence::NativeText);
    }
    return {};
}
} // namespace

ToolBar::ToolBar(FrameWnd& frame) : m_frame(frame) { Live().push_back(this); }

ToolBar::~ToolBar()
{
    std::erase(Live(), this);
    delete m_bar;
}

const std::vector<ToolBar*>& ToolBar::All() { return Live(); }

int ToolBar::FindButtonsByCommand(UINT id, std::vector<QToolButton*>& found)
{
    for (const ToolBar* bar : Live())
        if (QToolButton* button = bar->Button(id))
            found.push_back(button);
    return static_cast<int>(found.size());
}

BOOL ToolBar::SetButtonLook(UINT id, bool showImage, bool showText)
{
    QToolButton* button = Button(id);
    if (button == nullptr)
        return FALSE;
    // Kept apart from the button: customisation and saved layouts make new buttons.
    m_looks[id] = Look{showImage, showText};
    ApplyLook(id);
    return TRUE;
}

void ToolBar::ApplyLook(UINT id)
{
    QToolButton* button = Button(id);
    if (button == nullptr)
        return;
    const auto it = m_looks.find(id);
    const Look look = it != m_looks.end() ? it->second : Look{};
    const bool text = look.text || m_textLabels;
    const bool image = look.image || !text;
    button->setToolButtonStyle(image && text ? Qt::ToolButtonTextBesideIcon
                               : text        ? Qt::ToolButtonTextOnly
                                             : Qt::ToolButtonIconOnly);
}

void ToolBar::SetTextLabels(bool on)
{
    m_textLabels = on;
    for (UINT id : m_buttons)
        ApplyLook(id);
}

void ToolBar::UpdateShortcutTips()
{
    for (UINT id : m_buttons) {
        if (id == 0 || IsLabel(id))
            continue;
        QAction& action = m_frame.Commands().Action(id);
        QString tip = action.text();
        tip.remove(QRegularExpression(QStringLiteral("&(?!&)")));
        const QString shortcut = ShortcutText(m_frame.GetAccelTable(), id);
        action.setToolTip(shortcut.isEmpty() ? tip : QStringLiteral("%1 (%2)").arg(tip, shortcut));
    }
}

BOOL ToolBar::InsertLabel(UINT labelId, std::u16string_view text, int index)
{
    if (labelId == 0 || Knows(labelId) || m_bar == nullptr)
        return FALSE;
    m_labels[labelId] = std::make_unique<ToolBarLabel>(text::ToQString(text));
    const auto insertAt = [&](std::vector<UINT>& list) {
        const size_t at = index < 0 ? list.size() : std::min(list.size(), static_cast<size_t>(index));
        list.insert(list.begin() + static_cast<std::ptrdiff_t>(at), labelId);
    };
    insertAt(m_defaultButtons);
    std::vector<UINT> buttons = m_buttons;
    insertAt(buttons);
    SetButtons(buttons);
    return TRUE;
}

QString ToolBar::ItemText(UINT id) const
{
    if (const auto label = m_labels.find(id); label != m_labels.end())
        return label->second->Text();
    return id == 0 ? QString() : m_frame.Commands().Action(id).text();
}

std::vector<UINT> ToolBar::ResourceCommands() const
{
    std::vector<UINT> ids;
    std::copy_if(m_defaultButtons.begin(), m_defaultButtons.end(), std::back_inserter(ids),
                 [this](UINT id) { return id != 0 && !IsLabel(id); });
    return ids;
}

bool ToolBar::Knows(UINT id) const { return id == 0 || IsLabel(id) || m_imageOf.contains(id); }

BOOL ToolBar::SetButtonText(UINT id, std::u16string_view text)
{
    if (CommandToIndex(id) < 0)
        return FALSE;
    if (const auto label = m_labels.find(id); label != m_labels.end()) {
        label->second->SetText(text::ToQString(text));
        return TRUE;
    }
    m_frame.Commands().Action(id).setText(text::ToQString(text));
    UpdateShortcutTips();
    return TRUE;
}

void ToolBar::MakeStretched()
{
    auto* main = qobject_cast<QMainWindow*>(m_frame.Widget());
    if (main == nullptr || m_bar == nullptr || m_stretched)
        return;
    m_stretched = true;
    // A row of its own: a break before it and one after, so no other bar shares its width.
    main->insertToolBarBreak(m_bar);
    main->addToolBarBreak(main->toolBarArea(m_bar));
    m_bar->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

BOOL ToolBar::LoadToolBar(UINT resourceId, Qt::ToolBarArea area)
{
    auto* main = qobject_cast<QMainWindow*>(m_frame.Widget());
    const auto tmpl = Res::ToolBar(resourceId);
    if (main == nullptr || !tmpl)
        return FALSE;
    m_resourceId = resourceId;
    m_bar = new QToolBar(main);
    m_bar->setObjectName(QStringLiteral("toolbar-%1").arg(resourceId));
    m_bar->setIconSize(QSize(tmpl->buttonWidth, tmpl->buttonHeight));
    main->addToolBar(area, m_bar);

    m_images = ImageList(tmpl->buttonWidth, tmpl->buttonHeight);
    m_images.Add(Res::Bitmap(tmpl->bitmap), StripBackground);
    int image = 0;
    for (UINT id : tmpl->commands)
        if (id != 0)
            m_imageOf[id] = image++;
    m_defaultButtons = tmpl->commands;
    SetButtons(tmpl->commands);
    UpdateShortcutTips();
    return TRUE;
}

void ToolBar::AddButton(UINT id)
{
    if (id == 0) {
        m_bar->addSeparator();
        return;
    }
    if (const auto label = m_labels.find(id); label != m_labels.end()) {
        m_bar->addAction(label->second.get());
        return;
    }
    QAction& action = m_frame.Commands().Action(id);
    const auto image = m_imageOf.find(id);
    if (image != m_imageOf.end() && action.icon().isNull())
        action.setIcon(QIcon(QPixmap::fromImage(m_images.Image(image->second))));
    m_bar->addAction(&action);
}

BOOL ToolBar::SetToolbarImages(const QImage& strip)
{
    const int first = ToolBarImages::Add(strip);
    if (first < 0 || m_bar == nullptr)
        return FALSE;
    for (const auto& [id, image] : m_imageOf) {
        const QImage picture = ToolBarImages::ButtonImage(first + image);
        if (picture.isNull())
            continue;
        m_frame.Commands().Action(id).setIcon(QIcon(QPixmap::fromImage(picture)));
        m_bar->setIconSize(picture.size());
    }
    return TRUE;
}

void ToolBar::SetButtons(const std::vector<UINT>& ids)
{
    if (m_bar == nullptr)
        return;
    m_bar->clear();
    m_buttons.clear();
    std::copy_if(ids.begin(), ids.end(), std::back_inserter(m_buttons), [this](UINT id) { return Knows(id); });
    for (UINT id : m_buttons)
        AddButton(id);
    for (UINT id : m_buttons)
        ApplyLook(id);
}

UINT ToolBar::GetItemID(int index) const
{
    return index >= 0 && index < GetCount() ? m_buttons[static_cast<size_t>(index)] : 0;
}

int ToolBar::CommandToIndex(UINT id) const
{
    for (int i = 0; i < GetCount(); ++i)
        if (m_buttons[static_cast<size_t>(i)] == id && id != 0)
            return i;
    return -1;
}

QToolButton* ToolBar::Button(UINT id) const
{
    if (m_bar == nullptr || CommandToIndex(id) < 0 || IsLabel(id))
        return nullptr;
    return qobject_cast<QToolButton*>(m_bar->widgetForAction(&m_frame.Commands().Action(id)));
}

BOOL ToolBar::SetDropDown(UINT id, QMenu* menu, DropDown kind)
{
    QToolButton* button = Button(id);
    if (button == nullptr || menu == nullptr)
        return FALSE;
    button->setMenu(menu);
    button->setPopupMode(kind == DropDown::Instant ? QToolButton::InstantPopup : QToolButton::MenuButtonPopup);
    return TRUE;
}

} // namespace ui
