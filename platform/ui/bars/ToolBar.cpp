#include "platform/ui/bars/ToolBar.h"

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

ToolBar::ToolBar(FrameWnd& frame) : m_frame(frame) {}

ToolBar::~ToolBar() { delete m_bar; }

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
