#include "catalogue/descriptions/ImportDescriptionDlg.h"
#include "catalogue/descriptions/tests/DiskCatalogue.h"
#include "core/format/ResourceStrings.h"
#include "platform/ui/msgids.h"
#include "platform/ui/res/Res.h"
#include "platform/ui/testkit/UiTest.h"
#include "platform/ui/wnd/Styles.h"

#include <QAbstractButton>
#include <QProgressBar>
#include <QTimer>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>

namespace {

using descriptiontest::DiskCatalogue;
namespace stdfs = std::filesystem;

// What the window showed when its result line appeared.
struct Shown {
    std::u16string result;
    std::u16string closeText;
    int barMaximum = -1;
    int barValue = -1;
    bool ownerEnabled = true;
};

class ImportDescriptionDlgTest : public ui::test::UiTest {
protected:
    void SetUp() override
    {
        m_scope = std::make_unique<ui::ResourceScope>(ui::ResourceModule::Open(TORVANE_MODULE));
        ASSERT_TRUE(m_owner.Create(u"owner", ui::WS_OVERLAPPEDWINDOW, RECT{100, 100, 600, 500}, nullptr, 0));
        m_owner.ShowWindow(ui::SW_SHOWNORMAL);
        m_root = stdfs::path(testing::TempDir()) / ("catalogue-description-dialog-" + std::to_string(::getpid()));
        stdfs::remove_all(m_root);
    }
    void TearDown() override
    {
        stdfs::remove_all(m_root);
        m_owner.DestroyWindow();
        m_scope.reset();
        ui::test::UiTest::TearDown();
    }

    void Write(const std::string& relative, const std::string& content) const
    {
        stdfs::create_directories((m_root / relative).parent_path());
        std::ofstream(m_root / relative, std::ios::binary) << content;
    }
    std::string Path(const std::string& relative) const { return (m_root / relative).string(); }
    CString WidePath(const std::string& relative) const { return CString(text::ToUtf16(Path(relative))); }

    // Runs the import; once the result line shows (or at once with
    // closeEarly), records the window and presses its close button.
    Shown RunAndClose(const std::function<void(CImportDescriptionDlg&)>& import, bool closeEarly = false)
    {
        CImportDescriptionDlg dialog(m_strings);
        Shown shown;
        QTimer watcher;
        QObject::connect(&watcher, &QTimer::timeout, [&] {
            ui::Wnd* result = dialog.GetDlgItem(CImportDescriptionDlg::kResultItem);
            if (result == nullptr || dialog.IsClosed() || (!closeEarly && !result->IsWindowVisible()))
                return;
            auto* bar = qobject_cast<QProgressBar*>(dialog.GetDlgItem(CImportDescriptionDlg::kProgressItem)->Widget());
            shown = {dialog.GetDlgItemText(CImportDescriptionDlg::kResultItem), dialog.GetDlgItemText(ui::IDCANCEL),
                     bar->maximum(), bar->value(), m_owner.IsWindowEnabled() != FALSE};
            qobject_cast<QAbstractButton*>(dialog.GetDlgItem(ui::IDCANCEL)->Widget())->click();
        });
        watcher.start(5);
        import(dialog);
        return shown;
    }

    stdfs::path m_root;
    DiskCatalogue m_catalogue;
    LanguageModuleStrings m_strings;
    ui::Wnd m_owner;

private:
    std::unique_ptr<ui::ResourceScope> m_scope;
};

TEST_F(ImportDescriptionDlgTest, FileImportShowsTheCaptionsSet)
{
    Write("pics/a.jpg", "");
    Write("pics/b.jpg", "");
    Write("pics/c.jpg", "");
    Write("pics/descript.ion", "a.jpg First\nB.JPG Second\n");

    const Shown shown = RunAndClose([&](CImportDescriptionDlg& dialog) {
        dialog.ImportFile(&m_owner, &m_catalogue, WidePath("pics/descript.ion"));
    });

    EXPECT_EQ(shown.result, u"Descriptions imported: 2.");
    EXPECT_EQ(shown.closeText, u"Close");
    EXPECT_EQ(shown.barMaximum, 4);
    EXPECT_EQ(shown.barValue, 4);
    EXPECT_FALSE(shown.ownerEnabled) << "the owner waits while the window is open";
    EXPECT_TRUE(m_owner.IsWindowEnabled());
    EXPECT_EQ(m_catalogue.Captions().size(), 2u);
}

TEST_F(ImportDescriptionDlgTest, TreeImportCountsEveryFolder)
{
    Write("top/notes.ion", "t.jpg Top\n");
    Write("top/t.jpg", "");
    Write("top/one/o.jpg", "");
    Write("top/one/notes.ion", "o.jpg One\n");
    Write("top/one/deep/d.jpg", "");
    Write("top/one/deep/notes.ion", "d.jpg Deep\n");
    Write("top/two/x.jpg", "");
    stdfs::create_directory_symlink(m_root / "top", m_root / "top/two/back");

    int foldersDone = 0;
    const Shown shown = RunAndClose([&](CImportDescriptionDlg& dialog) {
        dialog.ImportTree(&m_owner, &m_catalogue, WidePath("top/notes.ion"));
        foldersDone = dialog.GetFoldersDone();
    });

    EXPECT_EQ(shown.result, u"Descriptions imported in 4 folders.");
    EXPECT_EQ(shown.barMaximum, 4);
    EXPECT_EQ(shown.barValue, 4);
    EXPECT_EQ(foldersDone, 4);
    const std::map<std::string, std::string> expected{
        {Path("top/t.jpg"), "Top"}, {Path("top/one/o.jpg"), "One"}, {Path("top/one/deep/d.jpg"), "Deep"}};
    EXPECT_EQ(m_catalogue.Captions(), expected);
    EXPECT_EQ(m_catalogue.Listed().back(), Path("top")) << "the top folder comes last";
}

TEST_F(ImportDescriptionDlgTest, ClosingAtOnceEndsTheImportAndFreesTheOwner)
{
    Write("pics/a.jpg", "");
    Write("pics/descript.ion", "a.jpg First\n");
    RunAndClose(
        [&](CImportDescriptionDlg& dialog) {
            dialog.ImportFile(&m_owner, &m_catalogue, WidePath("pics/descript.ion"));
        },
        true);
    EXPECT_TRUE(m_owner.IsWindowEnabled());
    EXPECT_LE(m_catalogue.Captions().size(), 1u);
}

} // namespace
