#include "platform/ui/bars/ToolBarCustomize.h"

#include "platform/ui/bars/ToolBar.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QToolBar>

#include <algorithm>
#include <utility>

namespace ui {
namespace {

ToolBarCustomize::AcceleratorPropagation& Propagation()
{
    static ToolBarCustomize::AcceleratorPropagation hook;
    return hook;
}

QString SeparatorText() { return QStringLiteral("Separator"); }

QListWidgetItem* AddEntry(QListWidget& list, const QString& text, UINT id)
{
    auto* item = new QListWidgetItem(text.isEmpty() ? SeparatorText() : text, &list);
    item->setData(Qt::UserRole, id);
    return item;
}

UINT EntryId(const QListWidgetItem* item) { return item->data(Qt::UserRole).toUInt(); }

QPushButton* NamedButton(const QString& text, const char* name)
{
    auto* button = new QPushButton(text);
    button->setObjectName(QLatin1String(name));
    return button;
}

} // namespace

void ToolBarCustomize::SetAcceleratorPropagation(AcceleratorPropagation hook) { Propagation() = std::move(hook); }

ToolBarCustomize::ToolBarCustomize(FrameWnd& frame, int frameKind, QWidget* parent)
    : QDialog(parent), m_frame(frame), m_frameKind(frameKind)
{
    for (ToolBar* bar : ToolBar::All())
        if (&bar->Frame() == &frame && bar->Bar() != nullptr)
            m_bars.push_back(bar);
    setWindowTitle(QStringLiteral("Customize"));
    BuildLayout();
    ShowBar();
}

void ToolBarCustomize::BuildLayout()
{
    m_barChoice = new QComboBox;
    m_barChoice->setObjectName(QStringLiteral("toolbars"));
    for (const ToolBar* bar : m_bars)
        m_barChoice->addItem(bar->Bar()->windowTitle().isEmpty() ? bar->Bar()->objectName() : bar->Bar()->windowTitle());
    m_textLabels = new QCheckBox(QStringLiteral("Show text labels"));
    m_textLabels->setObjectName(QStringLiteral("textLabels"));
    m_buttons = new QListWidget;
    m_buttons->setObjectName(QStringLiteral("buttons"));
    m_commands = new QListWidget;
    m_commands->setObjectName(QStringLiteral("commands"));
    QPushButton* add = NamedButton(QStringLiteral("Add"), "add");
    m_remove = NamedButton(QStringLiteral("Remove"), "remove");
    m_up = NamedButton(QStringLiteral("Move Up"), "up");
    m_down = NamedButton(QStringLiteral("Move Down"), "down");
    QPushButton* reset = NamedButton(QStringLiteral("Reset"), "reset");
    auto* close = new QDialogButtonBox(QDialogButtonBox::Close);

    auto* actions = new QVBoxLayout;
    for (QPushButton* b : {add, m_remove, m_up, m_down, reset})
        actions->addWidget(b);
    actions->addStretch();
    auto* grid = new QGridLayout(this);
    grid->addWidget(m_barChoice, 0, 0, 1, 3);
    grid->addWidget(m_textLabels, 1, 0, 1, 3);
    grid->addWidget(new QLabel(QStringLiteral("Available commands:")), 2, 0);
    grid->addWidget(new QLabel(QStringLiteral("Current buttons:")), 2, 2);
    grid->addWidget(m_commands, 3, 0);
    grid->addLayout(actions, 3, 1);
    grid->addWidget(m_buttons, 3, 2);
    grid->addWidget(close, 4, 0, 1, 3);

    connect(m_barChoice, &QComboBox::currentIndexChanged, this, [this] { ShowBar(); });
    connect(m_textLabels, &QCheckBox::toggled, this, [this](bool on) {
        if (ToolBar* bar = Current())
            bar->SetTextLabels(on);
    });
    connect(add, &QPushButton::clicked, this, [this] { AddCommand(); });
    connect(m_remove, &QPushButton::clicked, this, [this] { RemoveButton(); });
    connect(m_up, &QPushButton::clicked, this, [this] { MoveButton(-1); });
    connect(m_down, &QPushButton::clicked, this, [this] { MoveButton(1); });
    connect(reset, &QPushButton::clicked, this, [this] {
        if (ToolBar* bar = Current()) {
            bar->ResetButtons();
            ShowLists(-1);
        }
    });
    connect(m_buttons, &QListWidget::currentRowChanged, this, [this] { EnableMoves(); });
    connect(close, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

ToolBar* ToolBarCustomize::Current() const
{
    const int index = m_barChoice->currentIndex();
    return index >= 0 && index < static_cast<int>(m_bars.size()) ? m_bars[static_cast<size_t>(index)] : nullptr;
}

void ToolBarCustomize::ShowBar()
{
    const ToolBar* bar = Current();
    const QSignalBlocker quiet(m_textLabels);
    m_textLabels->setChecked(bar != nullptr && bar->TextLabels());
    m_textLabels->setEnabled(bar != nullptr);
    ShowLists(-1);
}

void ToolBarCustomize::ShowLists(int selectRow)
{
    m_buttons->clear();
    m_commands->clear();
    const ToolBar* bar = Current();
    if (bar != nullptr) {
        const std::vector<UINT> on = bar->GetButtons();
        for (UINT id : on) {
            QListWidgetItem* item = AddEntry(*m_buttons, bar->ItemText(id), id);
            // Labels belong to the program's layout: they move only as their neighbours move.
            if (bar->IsLabel(id))
                item->setFlags(Qt::NoItemFlags);
        }
        AddEntry(*m_commands, SeparatorText(), 0);
        for (UINT id : bar->ResourceCommands())
            if (std::find(on.begin(), on.end(), id) == on.end())
                AddEntry(*m_commands, bar->ItemText(id), id);
    }
    m_buttons->setCurrentRow(selectRow);
    m_commands->setCurrentRow(m_commands->count() > 1 ? 1 : 0);
    EnableMoves();
}

void ToolBarCustomize::EnableMoves()
{
    const int row = SelectedRow();
    m_remove->setEnabled(row >= 0);
    m_up->setEnabled(row > 0);
    m_down->setEnabled(row >= 0 && row + 1 < m_buttons->count());
}

int ToolBarCustomize::SelectedRow() const
{
    const QListWidgetItem* item = m_buttons->currentItem();
    return item != nullptr && item->isSelected() && (item->flags() & Qt::ItemIsEnabled) ? m_buttons->row(item) : -1;
}

void ToolBarCustomize::Change(std::vector<UINT> buttons, int selectRow)
{
    if (ToolBar* bar = Current()) {
        bar->SetButtons(buttons);
        ShowLists(selectRow);
    }
}

void ToolBarCustomize::AddCommand()
{
    const ToolBar* bar = Current();
    const QListWidgetItem* command = m_commands->currentItem();
    if (bar == nullptr || command == nullptr)
        return;
    std::vector<UINT> buttons = bar->GetButtons();
    // After the selected button, or at the end.
    const int selected = SelectedRow();
    const int at = selected < 0 ? static_cast<int>(buttons.size()) : selected + 1;
    buttons.insert(buttons.begin() + at, EntryId(command));
    Change(std::move(buttons), at);
}

void ToolBarCustomize::RemoveButton()
{
    const ToolBar* bar = Current();
    const int row = SelectedRow();
    if (bar == nullptr || row < 0)
        return;
    std::vector<UINT> buttons = bar->GetButtons();
    buttons.erase(buttons.begin() + row);
    Change(std::move(buttons), std::min(row, static_cast<int>(buttons.size()) - 1));
}

void ToolBarCustomize::MoveButton(int by)
{
    const ToolBar* bar = Current();
    const int row = SelectedRow();
    std::vector<UINT> buttons = bar != nullptr ? bar->GetButtons() : std::vector<UINT>{};
    const int to = row + by;
    if (row < 0 || to < 0 || to >= static_cast<int>(buttons.size()))
        return;
    std::swap(buttons[static_cast<size_t>(row)], buttons[static_cast<size_t>(to)]);
    Change(std::move(buttons), to);
}

void ToolBarCustomize::done(int result)
{
    if (!m_closed) {
        m_closed = true;
        if (Propagation())
            Propagation()(m_frame, m_frameKind);
        // Propagation may have changed the shortcuts of other frames of the kind too.
        for (ToolBar* bar : ToolBar::All())
            bar->UpdateShortcutTips();
    }
    QDialog::done(result);
}

} // namespace ui
