#include "plugins/ui/PlugInSettingsSheet.h"

#include "plugins/ui/PlugInSettingsPage.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QTabWidget>
#include <QVBoxLayout>

namespace plugins::ui {

namespace {

struct PageKind {
    const PlugInKind& (*kind)();
    const char* title;
};

const PageKind kPages[] = {{&DecoderKind, "Decoders"}, {&EncoderKind, "Encoders"}, {&ArchiveKind, "Archives"},
                           {&CameraKind, "Cameras"},   {&CommandKind, "Commands"}, {&PaneKind, "Panes"}};

} // namespace

PlugInSettingsSheet::PlugInSettingsSheet(CPlugInManager& manager, std::uint32_t kindMask, QWidget* parent)
    : QDialog(parent), m_manager(manager), m_pages(new QTabWidget(this))
{
    setWindowTitle(QStringLiteral("Plug-ins"));
    for (const PageKind& page : kPages)
        if (page.kind().bit & kindMask)
            m_pages->addTab(new PlugInSettingsPage(manager, page.kind(), m_pages), QString::fromLatin1(page.title));
    for (PlugIn* plugIn : manager.AllPlugIns())
        m_snapshot.push_back({plugIn, plugIn->IsUsable(), plugIn->Order()});
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_pages, 1);
    layout->addWidget(buttons);
}

int PlugInSettingsSheet::PageCount() const
{
    return m_pages->count();
}

PlugInSettingsPage* PlugInSettingsSheet::Page(int index) const
{
    return static_cast<PlugInSettingsPage*>(m_pages->widget(index));
}

void PlugInSettingsSheet::accept()
{
    for (int i = 0; i < PageCount(); ++i) {
        Page(i)->Apply();
        if (const QCheckBox* ignore = Page(i)->IgnoreFileExtension();
            ignore && ignore->isChecked() != m_manager.GetIgnoreFileExtension())
            m_manager.SetIgnoreFileExtension(ignore->isChecked());
    }
    for (const PageKind& page : kPages)
        m_manager.SortKind(page.kind().bit);
    QDialog::accept();
}

void PlugInSettingsSheet::reject()
{
    for (const Snapshot& snapshot : m_snapshot) {
        snapshot.plugIn->SetUsable(snapshot.usable);
        snapshot.plugIn->SetOrder(snapshot.order);
    }
    for (const PageKind& page : kPages)
        m_manager.SortKind(page.kind().bit);
    QDialog::reject();
}

int ShowPlugInSettings(CPlugInManager& manager, QWidget* parent, std::uint32_t kindMask)
{
    PlugInSettingsSheet sheet(manager, kindMask, parent);
    if (sheet.PageCount() == 0)
        return -1;
    return sheet.exec();
}

} // namespace plugins::ui
