#include "app/controls/AboutBox.h"

#include "platform/text/Format.h"
#include "platform/text/Utf.h"
#include "platform/ui/dlg/Dialog.h"
#include "platform/ui/dlg/DialogCodes.h"
#include "platform/ui/dlg/Help.h"
#include "platform/ui/gfx/GdiObjects.h"
#include "platform/ui/gfx/Geometry.h"
#include "platform/ui/gfx/SystemColors.h"
#include "platform/ui/msgids.h"
#include "platform/ui/res/Res.h"
#include "platform/ui/shell/ShellOpen.h"
#include "platform/ui/wnd/Styles.h"

#include <QLabel>
#include <QPalette>

#include <filesystem>
#include <optional>

namespace controls {
namespace {

using namespace about_items;
constexpr std::size_t TextLimit = 80;
constexpr std::size_t CodeLimit = 31;
constexpr std::size_t CaptionLimit = 128;
constexpr int IconSide = 32;

template <class Argument>
std::u16string Format80(const std::u16string& format, const Argument& argument)
{
    WCHAR buffer[TextLimit] = {};
    text::FormatTo(buffer, TextLimit, format.c_str(), argument);
    return std::u16string(buffer);
}

int g_openBoxes = 0;
std::optional<ui::Font> g_linkFont;

std::function<void(const AboutBoxParams&)>& CreditsRunner()
{
    static std::function<void(const AboutBoxParams&)> run;
    return run;
}

const ui::Font& LinkFont()
{
    if (!g_linkFont) {
        ui::FontDesc desc = ui::Font().Desc();
        desc.underline = true;
        g_linkFont.emplace(desc);
    }
    return *g_linkFont;
}

// Addresses open in their handler, anything else as a document.
void OpenTarget(const std::u16string& target)
{
    if (target.find(u"://") != std::u16string::npos || target.starts_with(u"mailto:"))
        ui::shell::OpenUrl(target);
    else
        ui::shell::OpenDocument(std::filesystem::path(text::ToUtf8(target)));
}

// "major.minor (middle build)", as the version resource would give it.
std::u16string VersionText(const std::array<WORD, 4>& version, const std::u16string& middle)
{
    return text::Format(u"%d.%d (", static_cast<int>(version[0]), static_cast<int>(version[1])) + middle +
           text::Format(u" %d)", static_cast<int>(version[3]));
}

class AboutDialog : public ui::Dialog {
public:
    explicit AboutDialog(const AboutBoxParams& params)
        : Dialog(IDD_ABOUTBOX, params.parent), m_params(params),
          m_module(params.resourceModule ? params.resourceModule : params.versionModule)
    {
    }

    // Resources come from the box's module while it builds and fills itself.
    void EnterScope(std::optional<ui::ResourceScope>& scope) const
    {
        if (m_module)
            scope.emplace(m_module);
    }

protected:
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void OnOK() override { Close(); }
    void OnCancel() override { Close(); }
    void PostNcDestroy() override
    {
        if (m_params.modeless)
            delete this;
    }

private:
    QLabel* Label(int id) const
    {
        ui::Wnd* item = GetDlgItem(id);
        return item ? qobject_cast<QLabel*>(item->Widget()) : nullptr;
    }
    void Hide(int id)
    {
        if (ui::Wnd* item = GetDlgItem(id))
            item->ShowWindow(ui::SW_HIDE);
    }
    void ShowImages();
    void PlaceEmbedded();
    void StyleLinks();
    void StartCodeEntry();
    void CheckCode();
    void Close();

    AboutBoxParams m_params;
    std::shared_ptr<ui::ResourceModule> m_module;
    bool m_codeEntryStarted = false;
};

BOOL AboutDialog::OnInitDialog()
{
    Dialog::OnInitDialog();
    const std::u16string caption = GetWindowText();
    SetWindowText(caption.substr(0, std::min(caption.size(), CaptionLimit)) + m_params.productName);
    ShowImages();
    SetDlgItemText(IDC_PRODUCT, m_params.productName);
    SetDlgItemText(IDC_VERSION,
                   FormatText80(GetDlgItemText(IDC_VERSION),
                                VersionText(m_params.fileVersion, ui::Res::String(IDS_ABOUT_BUILD))));
    SetDlgItemText(IDC_DATED, FormatText80(ui::Res::String(IDS_ABOUT_DATED), m_params.datedNumber));
    if (m_params.notice.empty())
        Hide(IDC_NOTICE);
    else
        SetDlgItemText(IDC_NOTICE, m_params.notice);
    PlaceEmbedded();
    if (m_params.helpFilePath.empty())
        Hide(IDC_HELP);
    if (m_params.documentPath.empty())
        Hide(IDC_DOCUMENT);
    if (m_params.extraLink)
        SetDlgItemText(IDC_EXTRA, m_params.extraLinkText);
    else
        Hide(IDC_EXTRA);
    StyleLinks();
    return TRUE;
}

void AboutDialog::ShowImages()
{
    if (QLabel* picture = Label(IDC_PICTURE); picture && m_params.bitmapId != 0)
        picture->setPixmap(QPixmap::fromImage(ui::Res::Bitmap(m_params.bitmapId)));
    if (m_params.iconId == 0)
        return;
    const QIcon icon = ui::Res::Icon(m_params.iconId);
    if (QLabel* label = Label(IDC_ICON))
        label->setPixmap(icon.pixmap(IconSide, IconSide));
    if (m_params.modeless && m_params.parent == nullptr && Widget() != nullptr)
        Widget()->setWindowIcon(icon);
}

void AboutDialog::PlaceEmbedded()
{
    ui::Wnd* notice = GetDlgItem(IDC_NOTICE);
    QWidget* embedded = m_params.embedded ? m_params.embedded->Widget() : nullptr;
    if (notice == nullptr || embedded == nullptr)
        return;
    embedded->setParent(Widget());
    embedded->setGeometry(notice->Widget()->geometry());
    embedded->show();
}

void AboutDialog::StyleLinks()
{
    for (int id : {IDC_HELP, IDC_DOCUMENT, IDC_EXTRA}) {
        QLabel* link = Label(id);
        if (link == nullptr)
            continue;
        link->setFont(LinkFont().ToQFont());
        QPalette palette = link->palette();
        palette.setColor(QPalette::WindowText, ui::ToQColor(ui::GetSysColor(ui::COLOR_HOTLIGHT)));
        link->setPalette(palette);
        link->setCursor(Qt::PointingHandCursor);
    }
}

BOOL AboutDialog::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const int id = LOWORD(wParam);
    const UINT code = HIWORD(wParam);
    if (id == ui::IDOK || id == ui::IDCANCEL)
        return Dialog::OnCommand(wParam, lParam);
    if (code == ui::STN_DBLCLK && !m_codeEntryStarted) {
        StartCodeEntry();
    } else if (code == ui::EN_UPDATE) {
        CheckCode();
    } else if (code == ui::STN_CLICKED) {
        if (id == IDC_HELP)
            ui::Help::ShowContext(m_params.helpContextId);
        else if (id == IDC_DOCUMENT)
            OpenTarget(m_params.documentPath);
        else if (id == IDC_EXTRA)
            OpenTarget(m_params.extraLinkTarget);
    }
    return TRUE;
}

// The code is typed into an edit that lies outside the visible area.
void AboutDialog::StartCodeEntry()
{
    ui::Wnd* code = GetDlgItem(IDC_CODE);
    if (code == nullptr)
        return;
    m_codeEntryStarted = true;
    code->MoveWindow(RECT{-40, -40, -30, -30});
    code->ShowWindow(ui::SW_SHOW);
    code->SetFocus();
}

void AboutDialog::CheckCode()
{
    std::u16string typed = GetDlgItemText(IDC_CODE);
    typed.resize(std::min(typed.size(), CodeLimit));
    if (m_params.codeWord.empty() || typed != m_params.codeWord)
        return;
    if (CreditsRunner())
        CreditsRunner()(m_params);
    SetDlgItemText(IDC_CODE, u"");
}

void AboutDialog::Close()
{
    if (--g_openBoxes == 0)
        g_linkFont.reset();
    if (!m_params.modeless) {
        EndDialog(0);
        return;
    }
    std::function<void()> onClose = m_params.onClose;
    DestroyWindow(); // deletes this
    if (onClose)
        onClose();
}

} // namespace

void InitAboutBoxParams(AboutBoxParams& params)
{
    params = AboutBoxParams{};
    params.size = sizeof(AboutBoxParams);
    params.creditsBack = 0xFFFFFF;
    params.creditsColours = {0x548A04, 0x7ECE06, 0xD8FCA0};
    params.creditsSizes = {20, 40, 40, 40, 20};
}

ui::Wnd* ShowAboutBox(const AboutBoxParams& params)
{
    ++g_openBoxes;
    if (params.modeless) {
        auto* box = new AboutDialog(params);
        std::optional<ui::ResourceScope> scope;
        box->EnterScope(scope);
        if (!box->Create(params.parent)) {
            --g_openBoxes;
            delete box;
            return nullptr;
        }
        box->ShowWindow(ui::SW_SHOW);
        return box;
    }
    AboutDialog box(params);
    std::optional<ui::ResourceScope> scope;
    box.EnterScope(scope);
    if (box.DoModal() == -1)
        --g_openBoxes;
    return nullptr;
}

int OpenAboutBoxes() { return g_openBoxes; }

void SetCreditsDialog(std::function<void(const AboutBoxParams&)> run) { CreditsRunner() = std::move(run); }

std::u16string FormatText80(const std::u16string& format, const std::u16string& argument)
{
    return Format80(format, argument);
}

std::u16string FormatText80(const std::u16string& format, int argument) { return Format80(format, argument); }

} // namespace controls
