#pragma once
// The window of a description import: a progress bar while the descriptions
// are applied, a result line when they are, and a button that closes it. The
// import itself runs on a worker thread; the window thread only shows its
// progress, so nothing re-enters the caller while it waits. Closing the
// window stops the worker before its next entry. The owner is disabled from
// the start until the window closes.

#include "catalogue/descriptions/DescriptionImporter.h"
#include "platform/text/CString.h"
#include "platform/ui/dlg/Dialog.h"

#include <atomic>
#include <functional>
#include <thread>
#include <vector>

class CDataManager;
class IProgress;
class ResourceStrings;

class CImportDescriptionDlg : public ui::Dialog {
public:
    static constexpr UINT kTemplateId = 17116;
    static constexpr int kProgressItem = 17130;
    static constexpr int kResultItem = 17131;
    static constexpr UINT kCloseTextId = 17207;
    static constexpr UINT kTreeResultTextId = 17208;

    // The language texts outlive the dialog.
    CImportDescriptionDlg(const ResourceStrings& strings, ui::Wnd* parent = nullptr);
    ~CImportDescriptionDlg() override;

    void SetDataManager(CDataManager* dataManager) { m_pDataManager = dataManager; }
    void SetOwner(ui::Wnd* owner) { m_pOwner = owner; }

    // Each returns when the user has closed the window.
    // One description file into the entries of its own folder.
    void ImportFile(ui::Wnd* pOwner, CDataManager* pDataManager, const CString& strDescriptionFile);
    // The description files of that name in its folder and every folder below.
    void ImportTree(ui::Wnd* pOwner, CDataManager* pDataManager, const CString& strDescriptionFile);
    // Without this window: the folder-list import with the caller's progress window.
    void ImportFolders(const std::vector<CString>& folders, const CString& strTargetRoot,
                       const CString& strSourceRoot, IProgress* pProgress);

    bool IsClosed() const noexcept { return m_bClosed; }
    int GetFoldersDone() const noexcept { return m_nFoldersDone; }

protected:
    void OnCancel() override;
    LRESULT WindowProc(ui::Msg& msg) override;

private:
    // What the worker reports; runs on the worker.
    class Reporter;
    using Work = std::function<int(const CDescriptionImporter& importer, Reporter& reporter)>;

    // Shows the window, runs work on a worker and shows its result with the
    // format (empty: the result line's own text); returns when the user has
    // closed the window.
    void Run(ui::Wnd* owner, CDataManager* dataManager, const CString& resultFormat, Work work);
    void ShowResult(int count);
    void SetBarRange(int maximum);
    void SetBarPosition(int position);

    const ResourceStrings& m_strings;
    ui::Wnd* m_pOwner = nullptr;
    CDataManager* m_pDataManager = nullptr;
    std::atomic<bool> m_bClosed{false};
    std::atomic<int> m_nFoldersDone{0};
    CString m_resultFormat;
    std::thread m_worker;
};
