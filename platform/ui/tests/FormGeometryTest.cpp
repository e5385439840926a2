// Controls of a form sit where its dialog-unit rectangles say, read the way
// the dialogs were laid out with them: a combo box's rectangle includes its
// dropped list, a tree has no header, an empty report list shows an empty
// one, and etched lines run along the edges of their rectangles. Pixels are
// worked out here from the font, as the dialog manager does: the average
// width of the letters and the line height, each coordinate scaled and
// rounded on its own.

#include "platform/ui/dlg/Dialog.h"
#include "platform/ui/gfx/Geometry.h"
#include "platform/ui/gfx/SystemColors.h"
#include "platform/ui/res/Res.h"
#include "platform/ui/testkit/PixelProbe.h"
#include "platform/ui/testkit/UiTest.h"
#include "resources/uitest/ResourceIds.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QFontMetrics>
#include <QHeaderView>
#include <QTreeWidget>

#include <cmath>
#include <filesystem>

namespace ui {
namespace {

const std::filesystem::path kModules = UI_TEST_MODULES;
using namespace resources::uitest;

// The form's font: the system's dialog font at 8 points.
QFont FormFont()
{
    QFont font = QApplication::font();
    font.setPointSize(8);
    return font;
}

QRect Pixels(const RECT& form)
{
    const QFontMetrics fm(FormFont());
    const int letters = fm.horizontalAdvance(QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
    const double unitX = ((letters / 26 + 1) / 2) / 4.0;
    const double unitY = fm.height() / 8.0;
    const auto x = [&](LONG v) { return static_cast<int>(std::lround(v * unitX)); };
    const auto y = [&](LONG v) { return static_cast<int>(std::lround(v * unitY)); };
    return QRect(x(form.left), y(form.top), x(form.right - form.left), y(form.bottom - form.top));
}

class UiFormGeometry : public test::UiTest {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(Res::LoadLanguageModule(kModules, u"uitest", u"1033"));
        form = *Res::Dialog(IDD_EXPORT);
        ASSERT_TRUE(dialog.Create(nullptr));
        dialog.Widget()->show();
        test::Drain();
    }
    void TearDown() override
    {
        dialog.DestroyWindow();
        Res::Reset();
        test::UiTest::TearDown();
    }
    const DialogItemTemplate& Item(int id) const
    {
        for (const DialogItemTemplate& item : form.items)
            if (item.id == id)
                return item;
        throw std::runtime_error("no such item");
    }
    QWidget* Control(int id) const { return dialog.GetDlgItem(id)->Widget(); }

    DialogTemplate form;
    Dialog dialog{IDD_EXPORT};
};

TEST_F(UiFormGeometry, EveryControlOtherThanAComboBoxFillsItsRectangle)
{
    int checked = 0;
    for (const DialogItemTemplate& item : form.items) {
        if (item.id == IDC_STATIC || item.className == u"COMBOBOX")
            continue;
        EXPECT_EQ(Control(item.id)->geometry(), Pixels(item.rect))
            << "control " << item.id << " of class " << QString::fromStdU16String(item.className).toStdString();
        ++checked;
    }
    EXPECT_GE(checked, 18);
}

TEST_F(UiFormGeometry, ComboBoxIsAClosedBoxWhoseListDropsToTheRectanglesBottom)
{
    const QRect rect = Pixels(Item(IDC_EXPORT_FORMAT).rect);
    auto* combo = static_cast<QComboBox*>(Control(IDC_EXPORT_FORMAT));
    for (int i = 0; i < 40; ++i)
        combo->addItem(QStringLiteral("Format %1").arg(i));
    const QRect box = combo->geometry();
    EXPECT_EQ(box.topLeft(), rect.topLeft());
    EXPECT_EQ(box.width(), rect.width());
    EXPECT_EQ(box.height(), combo->sizeHint().height()) << "the box is as tall as a closed box";
    EXPECT_LT(box.height(), rect.height() / 2);
    RECT window{};
    dialog.GetDlgItem(IDC_EXPORT_FORMAT)->GetWindowRect(&window);
    EXPECT_EQ(window.bottom - window.top, box.height()) << "the window rectangle is the closed box";

    combo->showPopup();
    QWidget* list = combo->view()->window();
    ASSERT_TRUE(test::WaitFor([&] { return list->isVisible(); }));
    EXPECT_EQ(list->height(), rect.height() - box.height()) << "the list fills the rest of the rectangle";
    combo->hidePopup();
}

TEST_F(UiFormGeometry, TreeViewShowsNoHeader)
{
    auto* tree = static_cast<QTreeWidget*>(Control(IDC_EXPORT_FOLDERS));
    EXPECT_FALSE(tree->header()->isVisible());
    const int frame = tree->frameWidth();
    EXPECT_EQ(tree->viewport()->geometry().top(), frame) << "the items start right under the frame";
}

TEST_F(UiFormGeometry, EmptyReportListViewShowsAnEmptyHeader)
{
    auto* list = static_cast<QTreeWidget*>(Control(IDC_EXPORT_FILES));
    ASSERT_TRUE(list->header()->isVisible());
    EXPECT_GT(list->header()->height(), 0);
    for (int column = 0; column < list->columnCount(); ++column)
        EXPECT_TRUE(list->headerItem()->text(column).isEmpty()) << column;
}

TEST_F(UiFormGeometry, EtchedLinesRunAlongTheEdgesOfTheirRectangles)
{
    const QImage shot = test::Render(*dialog.Widget());
    const COLORREF shadow = GetSysColor(COLOR_3DSHADOW);
    const COLORREF light = GetSysColor(COLOR_3DHILIGHT);
    const COLORREF face = FromQColor(dialog.Widget()->palette().color(QPalette::Window));
    ASSERT_NE(shadow, face);

    // Horizontal: the top and bottom edges, shadow above light; nothing in between.
    for (const int id : {IDC_EXPORT_FRAME, IDC_EXPORT_SEPARATOR}) {
        const QRect r = Pixels(Item(id).rect);
        const int x = r.left() + 3;
        EXPECT_TRUE(test::PixelIs(shot, x, r.top(), shadow)) << id;
        EXPECT_TRUE(test::PixelIs(shot, x, r.top() + 1, light)) << id;
        EXPECT_TRUE(test::PixelIs(shot, x, r.bottom() - 1, shadow)) << id;
        EXPECT_TRUE(test::PixelIs(shot, x, r.bottom(), light)) << id;
        if (r.height() > 4) {
            EXPECT_TRUE(test::PixelIs(shot, x, r.center().y(), face)) << id;
        }
    }
    // Vertical: the left and right edges; nothing just inside them.
    const QRect v = Pixels(Item(IDC_EXPORT_DIVIDER).rect);
    ASSERT_GT(v.width(), 8);
    const int y = v.center().y();
    EXPECT_TRUE(test::PixelIs(shot, v.left(), y, shadow));
    EXPECT_TRUE(test::PixelIs(shot, v.left() + 1, y, light));
    EXPECT_TRUE(test::PixelIs(shot, v.right() - 1, y, shadow));
    EXPECT_TRUE(test::PixelIs(shot, v.right(), y, light));
    EXPECT_TRUE(test::PixelIs(shot, v.left() + 3, y, face));
}

} // namespace
} // namespace ui
