#include "platform/ui/bars/AutoHideBars.h"

#include "platform/text/Utf.h"
#include "platform/ui/bars/DockingPane.h"
#include "platform/ui/gfx/DC.h"
#include "platform/ui/gfx/Geometry.h"
#include "platform/ui/visual/VisualManager.h"

#include <QCursor>
#include <QDataStream>
#include <QDockWidget>
#include <QEvent>
#include <QFontMetrics>
#include <QIODevice>
#include <QMainWindow>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPainter>
#include <QStatusBar>
#include <QToolBar>

#include <vector>

namespace ui {
namespace {

constexpr quint32 Magic = 0x4B414831; // "KAH1"
constexpr quint32 MaxEntries = 1000;

bool Vertical(Qt::DockWidgetArea side) { return side == Qt::LeftDockWidgetArea || side == Qt::RightDockWidgetArea; }

Qt::ToolBarArea ToolBarAreaOf(Qt::DockWidgetArea side)
{
    switch (side) {
    case Qt::RightDockWidgetArea: return Qt::RightToolBarArea;
    case Qt::TopDockWidgetArea: return Qt::TopToolBarArea;
    case Qt::BottomDockWidgetArea: return Qt::BottomToolBarArea;
    default: return Qt::LeftToolBarArea;
    }
}

bool KnownSide(int side)
{
    return side == Qt::LeftDockWidgetArea || side == Qt::RightDockWidgetArea || side == Qt::TopDockWidgetArea ||
           side == Qt::BottomDockWidgetArea;
}

// One hidden pane's tab: its title across (or along, on the left and right strips) the manager's button.
class AutoHideTab : public QWidget {
public:
    AutoHideTab(AutoHideBars& bars, QDockWidget& dock, bool vertical) : m_bars(bars), m_dock(&dock), m_vertical(vertical)
    {
        setAttribute(Qt::WA_Hover);
        const QFontMetrics fm(font());
        const QSize across(fm.horizontalAdvance(dock.windowTitle()) + 16, fm.height() + 8);
        setFixedSize(vertical ? across.transposed() : across);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        DC dc(painter);
        VisualManager& vm = VisualManager::Instance();
        const Rect rc(rect());
        vm.OnFillAutoHideButton(dc, rc, m_vertical);
        vm.OnDrawAutoHideButtonBorder(dc, rc);
        if (m_vertical) {
            // Reads downwards, as a tab on a side strip does.
            painter.translate(width(), 0);
            painter.rotate(90);
        }
        DC turned(painter);
        Rect text(0, 0, m_vertical ? height() : width(), m_vertical ? width() : height());
        turned.SetBkMode(TRANSPARENT);
        turned.SetTextColor(vm.InactiveTextColor());
        if (m_dock)
            turned.DrawText(text::FromQString(m_dock->windowTitle()), text, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    }
    void enterEvent(QEnterEvent*) override
    {
        if (DockingPane* pane = Pane())
            m_bars.Show(*pane);
    }
    void mousePressEvent(QMouseEvent*) override
    {
        DockingPane* pane = Pane();
        if (pane == nullptr)
            return;
        if (m_bars.Shown() == pane)
            m_bars.HideShown();
        else
            m_bars.Show(*pane);
    }

private:
    DockingPane* Pane() const { return m_dock ? dynamic_cast<DockingPane*>(Wnd::FromWidget(m_dock)) : nullptr; }

    AutoHideBars& m_bars;
    QPointer<QDockWidget> m_dock;
    bool m_vertical;
};

// The strip's background is the bar background of the visual manager.
class AutoHideStrip : public QToolBar {
public:
    explicit AutoHideStrip(QWidget* parent) : QToolBar(parent) {}

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        DC dc(painter);
        VisualManager::Instance().OnFillBarBackground(dc, this, Rect(rect()), CLR_NONE);
    }
};

} // namespace

constexpr char ObjectName[] = "korvane-autohide-bars";

AutoHideBars::AutoHideBars(QMainWindow& frame) : QObject(&frame), m_frame(frame)
{
    setObjectName(QLatin1String(ObjectName));
}

AutoHideBars* AutoHideBars::Find(const QMainWindow& frame)
{
    // Found by name: the class carries no meta-object of its own to cast by.
    return static_cast<AutoHideBars*>(frame.findChild<QObject*>(QLatin1String(ObjectName), Qt::FindDirectChildrenOnly));
}

AutoHideBars& AutoHideBars::Of(QMainWindow& frame)
{
    if (AutoHideBars* bars = Find(frame))
        return *bars;
    return *new AutoHideBars(frame);
}

bool AutoHideBars::Pin(DockingPane& pane)
{
    QDockWidget* dock = pane.Dock();
    if (dock == nullptr || dock->parentWidget() != &m_frame || pane.IsFloating() || IsAutoHidden(pane))
        return false;
    const Qt::DockWidgetArea side = m_frame.dockWidgetArea(dock);
    if (side == Qt::NoDockWidgetArea)
        return false;
    return Hide(pane, side, Vertical(side) ? dock->width() : dock->height());
}

bool AutoHideBars::Hide(DockingPane& pane, Qt::DockWidgetArea side, int extent)
{
    QDockWidget* dock = pane.Dock();
    m_frame.removeDockWidget(dock);
    const UINT id = pane.GetDlgCtrlID();
    Entry& entry = m_entries[id];
    entry.dock = dock;
    entry.side = side;
    entry.extent = extent;
    entry.tab = new AutoHideTab(*this, *dock, Vertical(side));
    // A pane destroyed while hidden takes its tab with it.
    entry.gone = connect(dock, &QObject::destroyed, this, [this, id] { Forget(id); });
    QToolBar& strip = StripFor(side);
    entry.tabAction = strip.addWidget(entry.tab);
    strip.show();
    return true;
}

QToolBar& AutoHideBars::StripFor(Qt::DockWidgetArea side)
{
    QToolBar*& strip = m_strips[side];
    if (strip == nullptr) {
        strip = new AutoHideStrip(&m_frame);
        strip->setObjectName(QStringLiteral("autohide-%1").arg(static_cast<int>(side)));
        strip->setMovable(false);
        strip->setFloatable(false);
        strip->toggleViewAction()->setVisible(false);
        m_frame.addToolBar(ToolBarAreaOf(side), strip);
    }
    return *strip;
}

void AutoHideBars::DropTab(Entry& entry)
{
    QToolBar* strip = m_strips[entry.side];
    delete entry.tabAction;
    entry.tabAction = nullptr;
    entry.tab = nullptr;
    if (strip != nullptr && strip->actions().isEmpty()) {
        m_frame.removeToolBar(strip);
        delete strip;
        m_strips.erase(entry.side);
    }
}

void AutoHideBars::Forget(UINT id)
{
    const auto it = m_entries.find(id);
    if (it == m_entries.end())
        return;
    if (m_shown == id)
        m_shown = 0;
    disconnect(it->second.gone);
    DropTab(it->second);
    m_entries.erase(it);
}

void AutoHideBars::Unpin(DockingPane& pane)
{
    const auto it = m_entries.find(pane.GetDlgCtrlID());
    if (it == m_entries.end())
        return;
    if (m_shown == it->first)
        HideShown();
    Entry entry = it->second;
    Forget(it->first);
    QDockWidget* dock = entry.dock.data();
    if (dock == nullptr)
        return;
    m_frame.addDockWidget(entry.side, dock);
    dock->show();
    m_frame.resizeDocks({dock}, {entry.extent}, Vertical(entry.side) ? Qt::Horizontal : Qt::Vertical);
}

void AutoHideBars::UnpinAll()
{
    std::vector<UINT> hidden;
    for (const auto& [id, e] : m_entries)
        hidden.push_back(id);
    for (UINT id : hidden)
        if (DockingPane* pane = PaneOf(id))
            Unpin(*pane);
}

bool AutoHideBars::IsAutoHidden(const DockingPane& pane) const { return m_entries.count(pane.GetDlgCtrlID()) > 0; }

Qt::DockWidgetArea AutoHideBars::SideOf(const DockingPane& pane) const
{
    const auto it = m_entries.find(pane.GetDlgCtrlID());
    return it != m_entries.end() ? it->second.side : Qt::NoDockWidgetArea;
}

QToolBar* AutoHideBars::Strip(Qt::DockWidgetArea side) const
{
    const auto it = m_strips.find(side);
    return it != m_strips.end() ? it->second : nullptr;
}

QWidget* AutoHideBars::Tab(const DockingPane& pane) const
{
    const auto it = m_entries.find(pane.GetDlgCtrlID());
    return it != m_entries.end() ? it->second.tab : nullptr;
}

QRect AutoHideBars::FreeArea() const
{
    QRect area = m_frame.rect();
    if (const QWidget* menu = m_frame.menuWidget(); menu != nullptr && menu->isVisible())
        area.setTop(menu->geometry().bottom() + 1);
    if (const auto* status = m_frame.findChild<QStatusBar*>(QString(), Qt::FindDirectChildrenOnly);
        status != nullptr && status->isVisible())
        area.setBottom(status->geometry().top() - 1);
    for (const auto& [side, strip] : m_strips) {
        const QRect g = strip->geometry();
        switch (side) {
        case Qt::LeftDockWidgetArea: area.setLeft(std::max(area.left(), g.right() + 1)); break;
        case Qt::RightDockWidgetArea: area.setRight(std::min(area.right(), g.left() - 1)); break;
        case Qt::TopDockWidgetArea: area.setTop(std::max(area.top(), g.bottom() + 1)); break;
        default: area.setBottom(std::min(area.bottom(), g.top() - 1)); break;
        }
    }
    return area;
}

QRect AutoHideBars::OverlayRect(const DockingPane& pane) const
{
    const auto it = m_entries.find(pane.GetDlgCtrlID());
    if (it == m_entries.end())
        return {};
    const QRect area = FreeArea();
    const Entry& e = it->second;
    const int depth = std::min(e.extent, Vertical(e.side) ? area.width() : area.height());
    switch (e.side) {
    case Qt::LeftDockWidgetArea: return QRect(area.left(), area.top(), depth, area.height());
    case Qt::RightDockWidgetArea: return QRect(area.right() + 1 - depth, area.top(), depth, area.height());
    case Qt::TopDockWidgetArea: return QRect(area.left(), area.top(), area.width(), depth);
    default: return QRect(area.left(), area.bottom() + 1 - depth, area.width(), depth);
    }
}

void AutoHideBars::Show(DockingPane& pane)
{
    const auto it = m_entries.find(pane.GetDlgCtrlID());
    if (it == m_entries.end() || it->second.dock == nullptr || m_shown == it->first)
        return;
    HideShown();
    QDockWidget* dock = it->second.dock;
    m_shown = it->first;
    dock->setGeometry(OverlayRect(pane));
    dock->installEventFilter(this);
    dock->show();
    dock->raise();
}

void AutoHideBars::HideShown()
{
    const auto it = m_entries.find(m_shown);
    m_shown = 0;
    if (it == m_entries.end() || it->second.dock == nullptr)
        return;
    it->second.dock->removeEventFilter(this);
    it->second.dock->hide();
}

DockingPane* AutoHideBars::Shown() const { return m_shown != 0 ? PaneOf(m_shown) : nullptr; }

bool AutoHideBars::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::Leave)
        return false;
    // Moving from the pane onto its own tab keeps it; anywhere else it goes.
    const auto it = m_entries.find(m_shown);
    if (it != m_entries.end() && watched == it->second.dock.data()) {
        const QWidget* tab = it->second.tab;
        const bool onTab = tab != nullptr && tab->rect().contains(tab->mapFromGlobal(QCursor::pos()));
        if (!onTab)
            HideShown();
    }
    return false;
}

DockingPane* AutoHideBars::PaneOf(UINT id) const
{
    auto* dock = m_frame.findChild<QDockWidget*>(DockingPane::NameOf(id));
    return dock != nullptr ? dynamic_cast<DockingPane*>(Wnd::FromWidget(dock)) : nullptr;
}

QByteArray AutoHideBars::SaveState() const
{
    QByteArray state;
    QDataStream out(&state, QIODevice::WriteOnly);
    out.setVersion(QDataStream::Qt_6_0);
    out << Magic << static_cast<quint32>(m_entries.size());
    for (const auto& [id, e] : m_entries)
        out << static_cast<quint32>(id) << static_cast<qint32>(e.side) << static_cast<qint32>(e.extent);
    return state;
}

bool AutoHideBars::Parse(const QByteArray& state, std::vector<Record>& records)
{
    QDataStream in(state);
    in.setVersion(QDataStream::Qt_6_0);
    quint32 magic = 0;
    quint32 count = 0;
    in >> magic >> count;
    if (in.status() != QDataStream::Ok || magic != Magic || count > MaxEntries)
        return false;
    for (quint32 i = 0; i < count; ++i) {
        quint32 id = 0;
        qint32 side = 0;
        qint32 extent = 0;
        in >> id >> side >> extent;
        if (in.status() != QDataStream::Ok || !KnownSide(side) || extent < 0)
            return false;
        records.push_back({id, static_cast<Qt::DockWidgetArea>(side), extent});
    }
    return in.atEnd();
}

bool AutoHideBars::IsState(const QByteArray& state)
{
    std::vector<Record> records;
    return Parse(state, records);
}

bool AutoHideBars::LoadState(const QByteArray& state)
{
    std::vector<Record> records;
    if (!Parse(state, records))
        return false;
    UnpinAll();
    for (const Record& r : records) {
        DockingPane* pane = PaneOf(r.id);
        if (pane != nullptr && !pane->IsFloating() && !IsAutoHidden(*pane))
            Hide(*pane, r.side, r.extent);
    }
    return true;
}

} // namespace ui
