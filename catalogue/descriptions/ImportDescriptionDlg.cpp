#include "catalogue/descriptions/ImportDescriptionDlg.h"

#include "core/format/ResourceStrings.h"
#include "core/path/PathStrings.h"
#include "platform/ui/msgids.h"
#include "platform/ui/wnd/MessageQueue.h"
#include "platform/ui/wnd/Styles.h"

#include <QCoreApplication>
#include <QProgressBar>

namespace {

// From the worker: the bar's range, its position, and the number the result line shows.
constexpr UINT kRangeMessage = ui::WM_APP + 1;
constexpr UINT kProgressMessage = ui::WM_APP + 2;
constexpr UINT kFinishedMessage = ui::WM_APP + 3;

} // namespace

class CImportDescriptionDlg::Reporter {
public:
    explicit Reporter(ui::Hwnd window, const std::atomic<bool>& cancel) : m_window(window), m_cancel(cancel) {}
    void Range(int maximum) const { ui::PostMessage(m_window, kRangeMessage, static_cast<WPARAM>(maximum)); }
    void Progress(int position) const { ui::PostMessage(m_window, kProgressMessage, static_cast<WPARAM>(position)); }
    const std::atomic<bool>& Cancel() const { return m_cancel; }

private:
    ui::Hwnd m_window;
    const std::atomic<bool>& m_cancel;
};

CImportDescriptionDlg::CImportDescriptionDlg(const ResourceStrings& strings, ui::Wnd* parent)
    : ui::Dialog(kTemplateId, parent), m_strings(strings)
{
}

CImportDescriptionDlg::~CImportDescriptionDlg()
{
    m_bClosed = true;
    if (m_worker.joinable())
        m_worker.join();
}

void CImportDescriptionDlg::OnCancel()
{
    ui::Dialog::OnCancel();
    m_bClosed = true;
}

LRESULT CImportDescriptionDlg::WindowProc(ui::Msg& msg)
{
    switch (msg.message) {
    case kRangeMessage:
        SetBarRange(static_cast<int>(msg.wParam));
        return 0;
    case kProgressMessage:
        SetBarPosition(static_cast<int>(msg.wParam));
        return 0;
    case kFinishedMessage:
        ShowResult(static_cast<int>(msg.wParam));
        return 0;
    default:
        return Dialog::WindowProc(msg);
    }
}

void CImportDescriptionDlg::SetBarRange(int maximum)
{
    if (ui::Wnd* item = GetDlgItem(kProgressItem))
        if (auto* bar = qobject_cast<QProgressBar*>(item->Widget()))
            bar->setRange(0, std::max(maximum, 1));
}

void CImportDescriptionDlg::SetBarPosition(int position)
{
    if (ui::Wnd* item = GetDlgItem(kProgressItem))
        if (auto* bar = qobject_cast<QProgressBar*>(item->Widget()))
            bar->setValue(std::min(position, bar->maximum()));
}

void CImportDescriptionDlg::ShowResult(int count)
{
    CString result;
    result.Format(m_resultFormat.GetString(), count);
    SetDlgItemText(kResultItem, result.AsView());
    if (ui::Wnd* item = GetDlgItem(kResultItem))
        item->ShowWindow(ui::SW_SHOW);
    SetDlgItemText(ui::IDCANCEL, m_strings.LoadString(kCloseTextId).value_or(u""));
}

void CImportDescriptionDlg::Run(ui::Wnd* owner, CDataManager* dataManager, const CString& resultFormat, Work work)
{
    SetOwner(owner);
    SetDataManager(dataManager);
    m_bClosed = false;
    m_nFoldersDone = 0;
    if (m_pOwner != nullptr) {
        m_pOwner->EnableWindow(FALSE);
        m_pOwner->UpdateWindow();
    }
    if (m_pDataManager == nullptr || !Create(nullptr)) {
        if (m_pOwner != nullptr)
            m_pOwner->EnableWindow(TRUE);
        return;
    }
    ui::Wnd::SetOwner(m_pOwner);
    m_resultFormat = resultFormat.IsEmpty() ? CString(GetDlgItemText(kResultItem)) : resultFormat;
    if (ui::Wnd* item = GetDlgItem(kResultItem))
        item->ShowWindow(ui::SW_HIDE);
    ShowWindow(ui::SW_SHOWNORMAL);

    const ui::Hwnd window = GetSafeHwnd();
    m_worker = std::thread([this, window, work = std::move(work)] {
        const CDescriptionImporter importer(*m_pDataManager);
        Reporter reporter(window, m_bClosed);
        const int result = work(importer, reporter);
        if (!m_bClosed)
            ui::PostMessage(window, kFinishedMessage, static_cast<WPARAM>(result));
    });
    while (!m_bClosed)
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
    m_worker.join();
    if (m_pOwner != nullptr)
        m_pOwner->EnableWindow(TRUE);
    DestroyWindow();
}

void CImportDescriptionDlg::ImportFile(ui::Wnd* pOwner, CDataManager* pDataManager,
                                       const CString& strDescriptionFile)
{
    // The result line's own text is the format of the number of captions set.
    Run(pOwner, pDataManager, CString(),
        [strDescriptionFile](const CDescriptionImporter& importer, Reporter& reporter) {
            CString folder;
            GetParentFolder(strDescriptionFile, folder);
            CDirRefTable entries;
            if (!importer.ListFolder(folder, entries))
                return 0;
            reporter.Range(entries.GetCount());
            return importer.ApplyDescriptions(entries, strDescriptionFile, reporter.Cancel(),
                                              [&reporter](int done) { reporter.Progress(done); });
        });
}

void CImportDescriptionDlg::ImportTree(ui::Wnd* pOwner, CDataManager* pDataManager,
                                       const CString& strDescriptionFile)
{
    CString top;
    CString name;
    SplitPath(strDescriptionFile, top, name, 0);
    const CString format(m_strings.LoadString(kTreeResultTextId).value_or(u""));
    Run(pOwner, pDataManager, format, [this, top, name](const CDescriptionImporter& importer, Reporter& reporter) {
        std::vector<CString> folders = CDescriptionImporter::FoldersBelow(top, reporter.Cancel());
        folders.push_back(top);
        const int count = static_cast<int>(folders.size());
        reporter.Range(count);
        for (const CString& folder : folders) {
            if (reporter.Cancel())
                break;
            CDirRefTable entries;
            if (importer.ListFolder(folder, entries)) {
                CString descriptionFile;
                CombinePath(descriptionFile, folder, name);
                importer.ApplyDescriptions(entries, descriptionFile, reporter.Cancel());
            }
            reporter.Progress(++m_nFoldersDone);
        }
        return count;
    });
}

void CImportDescriptionDlg::ImportFolders(const std::vector<CString>& folders, const CString& strTargetRoot,
                                          const CString& strSourceRoot, IProgress* pProgress)
{
    if (m_pDataManager == nullptr || pProgress == nullptr)
        return;
    CDescriptionImporter(*m_pDataManager).ImportFolders(folders, strTargetRoot, strSourceRoot, *pProgress, m_strings);
}
