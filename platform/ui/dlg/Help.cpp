#include "platform/ui/dlg/Help.h"

#include "platform/text/Utf.h"
#include "platform/ui/res/Res.h"

#include <QPointer>
#include <QTextBrowser>

namespace ui {
namespace {

QPointer<QTextBrowser>& TheWindow()
{
    static QPointer<QTextBrowser> window;
    return window;
}

} // namespace

bool Help::ShowContext(UINT contextId)
{
    const std::u16string page = Res::HelpPage(contextId);
    if (page.empty())
        return false;
    const auto html = Res::File(u"html/" + page);
    if (!html)
        return false;
    QPointer<QTextBrowser>& window = TheWindow();
    if (!window) {
        window = new QTextBrowser;
        window->setAttribute(Qt::WA_DeleteOnClose);
        window->setOpenLinks(false); // a help page never navigates the window away by itself
        window->resize(640, 480);
    }
    window->setHtml(QString::fromUtf8(*html));
    window->setWindowTitle(window->documentTitle());
    window->show();
    window->raise();
    return true;
}

QTextBrowser* Help::Window() { return TheWindow().data(); }

void Help::Close()
{
    delete TheWindow().data();
}

} // namespace ui
