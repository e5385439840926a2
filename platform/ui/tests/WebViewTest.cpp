// The default web view on real HTML files in a temporary folder: pages load
// with their titles, links are clicked with the mouse, the program's own
// links reach the host and never load, other schemes are refused before the
// host hears of them, and zoom scales the page's text.

#include "platform/ui/env/TextBrowserWebView.h"
#include "platform/ui/testkit/UiTest.h"

#include <QAbstractTextDocumentLayout>
#include <QFile>
#include <QTest>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextLayout>
#include <QTextCursor>
#include <QTextDocument>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <vector>

namespace ui {
namespace {

const char* const StartPage = R"html(<html><head><title>Welcome</title></head><body>
<p><a href="second.html">Next page</a></p>
<p><a href="TIVREL:open-folder?id=3">Open your pictures</a></p>
<p><a href="javascript:alert(1)">Run a script</a></p>
<p><a href="ftp://example.com/x">Fetch a file</a></p>
</body></html>)html";
const char* const SecondPage = R"(<html><head><title>Second</title></head><body><p>More text</p></body></html>)";

class WebViewTest : public test::UiTest {
protected:
    std::filesystem::path folder;
    std::unique_ptr<WebView> view;
    QTextBrowser* browser = nullptr;
    std::vector<QUrl> asked;
    std::vector<QString> titles;
    std::vector<QString> statuses;
    std::function<void(WebView::Navigation&)> decide;

    void SetUp() override
    {
        char tmpl[] = "/tmp/korvane-webview-XXXXXX";
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        folder = tmpl;
        Write("start.html", StartPage);
        Write("second.html", SecondPage);
        view = WebView::Create(nullptr);
        browser = static_cast<TextBrowserWebView&>(*view).Browser();
        view->OnBeforeNavigate([this](WebView::Navigation& n) {
            asked.push_back(n.url);
            if (decide)
                decide(n);
        });
        view->OnTitleChange([this](const QString& t) { titles.push_back(t); });
        view->OnStatusTextChange([this](const QString& s) { statuses.push_back(s); });
        browser->resize(500, 400);
        browser->show();
        test::Drain();
    }
    void TearDown() override
    {
        view.reset();
        std::filesystem::remove_all(folder);
        test::UiTest::TearDown();
    }
    void Write(const char* name, const char* text)
    {
        QFile file(QString::fromStdString((folder / name).string()));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
    }
    QUrl Page(const char* name) const { return QUrl::fromLocalFile(QString::fromStdString((folder / name).string())); }

    // Where the link with that text is on screen, in the browser's viewport.
    QPoint LinkPoint(const QString& text)
    {
        const QTextCursor found = browser->document()->find(text);
        EXPECT_FALSE(found.isNull()) << text.toStdString();
        QTextCursor inside(browser->document());
        inside.setPosition(found.selectionStart() + 2);
        const QPoint pt = browser->cursorRect(inside).center();
        EXPECT_FALSE(browser->anchorAt(pt).isEmpty()) << text.toStdString();
        return pt;
    }
    // Height of the page's first line of text as laid out now.
    qreal LineHeight() const
    {
        browser->document()->documentLayout()->documentSize(); // lays the page out
        const QTextLayout* layout = browser->document()->firstBlock().layout();
        return layout != nullptr && layout->lineCount() > 0 ? layout->lineAt(0).height() : 0;
    }
    void ClickLink(const QString& text)
    {
        const QPoint pt = LinkPoint(text);
        QTest::mouseMove(browser->viewport(), pt);
        QTest::mouseClick(browser->viewport(), Qt::LeftButton, {}, pt);
        test::Drain();
    }
};

TEST_F(WebViewTest, LocalPagesLoadWithTheirTitlesAndLinksLeadOn)
{
    std::vector<QUrl> completed;
    view->OnNavigateComplete([&](const QUrl& u) { completed.push_back(u); });
    ASSERT_TRUE(view->Navigate(Page("start.html")));
    EXPECT_EQ(view->CurrentUrl(), Page("start.html"));
    EXPECT_EQ(view->Title(), QStringLiteral("Welcome"));
    EXPECT_EQ(titles, std::vector<QString>{QStringLiteral("Welcome")});
    EXPECT_TRUE(browser->toPlainText().contains(QStringLiteral("Open your pictures")));

    ClickLink(QStringLiteral("Next page"));
    EXPECT_EQ(view->CurrentUrl(), Page("second.html"));
    EXPECT_EQ(view->Title(), QStringLiteral("Second"));
    EXPECT_EQ(asked, (std::vector<QUrl>{Page("start.html"), Page("second.html")}));
    EXPECT_EQ(completed, asked);

    // Pages that cannot be shown leave the current one in place.
    for (const QUrl& bad : {Page("missing.html"), QUrl(QStringLiteral("https://example.com/")),
                            QUrl::fromLocalFile(QString::fromStdString(folder.string()))}) {
        EXPECT_FALSE(view->Navigate(bad)) << bad.toString().toStdString();
        EXPECT_EQ(view->CurrentUrl(), Page("second.html"));
        EXPECT_TRUE(browser->toPlainText().contains(QStringLiteral("More text")));
    }
}

TEST_F(WebViewTest, OwnSchemeLinksReachTheHostAndNeverLoad)
{
    ASSERT_TRUE(view->Navigate(Page("start.html")));
    asked.clear();
    const QPoint pt = LinkPoint(QStringLiteral("Open your pictures"));
    QTest::mouseMove(browser->viewport(), pt);
    ASSERT_FALSE(statuses.empty());
    EXPECT_EQ(statuses.back(), QStringLiteral("tivrel:open-folder?id=3"));

    struct Case {
        bool cancel;
        bool redirect;
        QUrl shown; // the page afterwards
    };
    const Case cases[] = {
        {false, false, Page("start.html")}, // nobody resolved it: still cancelled
        {true, false, Page("start.html")},
        {false, true, Page("second.html")}, // resolved to a page: that page loads instead
    };
    for (const Case& c : cases) {
        decide = nullptr;
        ASSERT_TRUE(view->Navigate(Page("start.html")));
        asked.clear();
        decide = [&](WebView::Navigation& n) {
            n.cancel = c.cancel;
            if (c.redirect)
                n.redirect = Page("second.html");
        };
        ClickLink(QStringLiteral("Open your pictures"));
        ASSERT_EQ(asked.size(), 1u);
        EXPECT_EQ(asked[0].scheme(), QStringLiteral("tivrel")); // written in capitals in the page
        EXPECT_EQ(asked[0].path(), QStringLiteral("open-folder"));
        EXPECT_EQ(asked[0].query(), QStringLiteral("id=3"));
        EXPECT_EQ(view->CurrentUrl(), c.shown);
    }
}

TEST_F(WebViewTest, OtherSchemesAreRefusedBeforeTheHostHearsOfThem)
{
    ASSERT_TRUE(view->Navigate(Page("start.html")));
    asked.clear();
    for (const char* address : {"javascript:alert(1)", "ftp://example.com/x", "data:text/html,<b>x</b>",
                                "mailto:someone@example.com", "smb://server/share", "not a url at all"}) {
        EXPECT_FALSE(view->Navigate(QUrl(QLatin1String(address)))) << address;
    }
    ClickLink(QStringLiteral("Run a script"));
    ClickLink(QStringLiteral("Fetch a file"));
    EXPECT_TRUE(asked.empty());
    EXPECT_EQ(view->CurrentUrl(), Page("start.html"));

    // Nor can the host send a page to one.
    decide = [](WebView::Navigation& n) { n.redirect = QUrl(QStringLiteral("javascript:alert(2)")); };
    EXPECT_FALSE(view->Navigate(Page("second.html")));
    EXPECT_EQ(view->CurrentUrl(), Page("start.html"));
}

TEST_F(WebViewTest, ZoomScalesThePagesText)
{
    view->SetHtml(QStringLiteral("<p>Some words to measure, long enough to matter.</p>"));
    const double basePoints = browser->font().pointSizeF();
    const qreal baseHeight = LineHeight();
    view->SetZoomFactor(2.0);
    EXPECT_DOUBLE_EQ(browser->font().pointSizeF(), basePoints * 2);
    const qreal zoomedHeight = LineHeight();
    EXPECT_GT(zoomedHeight, baseHeight * 1.6);
    EXPECT_LT(zoomedHeight, baseHeight * 2.4);

    struct Case {
        double asked, kept;
    };
    for (const Case c : {Case{10, 5}, Case{0, 0.25}, Case{-1, 0.25}, Case{1, 1}}) {
        view->SetZoomFactor(c.asked);
        EXPECT_DOUBLE_EQ(view->ZoomFactor(), c.kept) << c.asked;
    }
    EXPECT_DOUBLE_EQ(browser->font().pointSizeF(), basePoints);
}

} // namespace
} // namespace ui
