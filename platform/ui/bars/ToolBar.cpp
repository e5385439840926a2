#include "platform/ui/bars/ToolBar.h"

#include "platform/text/Utf.h"
#include "platform/ui/bars/ToolBarImages.h"
#include "platform/ui/cmd/FrameWnd.h"
#include "platform/ui/res/Res.h"

#include <QMainWindow>
#include <QMenu>
#include <QToolButton>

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
    const Qt::ToolButtonStyle look = showImage && showText ? Qt::ToolButtonTextBesideIcon
                                     : showText            ? Qt::ToolButtonTextOnly
                                                           : Qt::ToolButtonIconOnly;
    button->setToolButtonStyle(look);
    return TRUE;
}

BOOL ToolBar::SetButtonText(UINT id, std::u16string_view text)
{
    if (CommandToIndex(id) < 0)
        return FALSE;
    m_frame.Commands().Action(id).setText(text::ToQString(text));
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
    SetButtons(tmpl->commands);
    return TRUE;
}

void ToolBar::AddButton(UINT id)
{
    if (id == 0) {
        m_bar->addSeparator();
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
    m_buttons = ids;
    for (UINT id : ids)
        AddButton(id);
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
    if (m_bar == nullptr || CommandToIndex(id) < 0)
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
