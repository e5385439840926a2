#include "platform/ui/dlg/MessageBox.h"

#include "platform/text/Utf.h"
#include "platform/ui/msgids.h"
#include "platform/ui/res/Res.h"
#include "platform/ui/wnd/Wnd.h"

#include <QMessageBox>
#include <QPushButton>

#include <algorithm>

namespace ui {
namespace {

std::function<int(const MessageBoxRequest&)>& Sink()
{
    static std::function<int(const MessageBoxRequest&)> sink;
    return sink;
}

QMessageBox::Icon IconOf(UINT flags)
{
    switch (flags & MB_ICONMASK) {
    case MB_ICONHAND: return QMessageBox::Critical;
    case MB_ICONQUESTION: return QMessageBox::Question;
    case MB_ICONEXCLAMATION: return QMessageBox::Warning;
    case MB_ICONASTERISK: return QMessageBox::Information;
    default: return QMessageBox::NoIcon;
    }
}

QMessageBox::StandardButton StandardOf(int id)
{
    switch (id) {
    case IDOK: return QMessageBox::Ok;
    case IDCANCEL: return QMessageBox::Cancel;
    case IDABORT: return QMessageBox::Abort;
    case IDRETRY: return QMessageBox::Retry;
    case IDIGNORE: return QMessageBox::Ignore;
    case IDYES: return QMessageBox::Yes;
    case IDNO: return QMessageBox::No;
    default: return QMessageBox::NoButton;
    }
}

int Show(Wnd* owner, const MessageBoxRequest& request)
{
    QMessageBox box(IconOf(request.flags), text::ToQString(request.caption), text::ToQString(request.text),
                    QMessageBox::NoButton, owner ? owner->Widget() : nullptr);
    for (int id : request.buttons) {
        QAbstractButton* button = nullptr;
        if (const auto standard = StandardOf(id); standard != QMessageBox::NoButton)
            button = box.addButton(standard);
        else // Try Again / Continue have no standard button of their own
            button = box.addButton(id == IDTRYAGAIN ? QStringLiteral("&Try Again") : QStringLiteral("&Continue"),
                                   QMessageBox::AcceptRole);
        button->setProperty("korvane.id", id);
        if (id == request.defaultButton)
            box.setDefaultButton(static_cast<QPushButton*>(button));
        if (id == IDCANCEL || (request.buttons.size() == 1))
            box.setEscapeButton(button);
    }
    box.exec();
    const QAbstractButton* clicked = box.clickedButton();
    return clicked ? clicked->property("korvane.id").toInt() : IDCANCEL;
}

// A resource string cut to a buffer of `units` (terminator included), as the
// window code's fixed buffers hold it.
std::u16string Loaded(UINT id, std::size_t units)
{
    std::u16string s = Res::String(id);
    if (s.size() < units)
        return s;
    s.resize(text::CutLength(s, units - 1));
    return s;
}

constexpr std::size_t kTextUnits = 256;
constexpr std::size_t kCaptionUnits = 80;

} // namespace

std::vector<int> MessageBoxButtons(UINT flags)
{
    switch (flags & MB_TYPEMASK) {
    case MB_OKCANCEL: return {IDOK, IDCANCEL};
    case MB_ABORTRETRYIGNORE: return {IDABORT, IDRETRY, IDIGNORE};
    case MB_YESNOCANCEL: return {IDYES, IDNO, IDCANCEL};
    case MB_YESNO: return {IDYES, IDNO};
    case MB_RETRYCANCEL: return {IDRETRY, IDCANCEL};
    case MB_CANCELTRYCONTINUE: return {IDCANCEL, IDTRYAGAIN, IDCONTINUE};
    default: return {IDOK};
    }
}

int MessageBox(Wnd* owner, std::u16string_view text, std::u16string_view caption, UINT flags)
{
    MessageBoxRequest request;
    request.text = text;
    request.caption = caption.empty() ? Res::String(1034) : std::u16string(caption);
    request.flags = flags;
    request.buttons = MessageBoxButtons(flags);
    const size_t index = (flags & MB_DEFMASK) >> 8;
    request.defaultButton = request.buttons[index < request.buttons.size() ? index : 0];
    if (!Sink())
        return Show(owner, request);
    const int answer = Sink()(request);
    const bool offered = std::find(request.buttons.begin(), request.buttons.end(), answer) != request.buttons.end();
    return offered ? answer : request.defaultButton;
}

int MessageBox(Wnd* owner, UINT textId, UINT flags) { return MessageBox(owner, Res::String(textId), u"", flags); }

int MessageBoxFromString(Wnd* owner, UINT textId, std::u16string_view caption, UINT flags)
{
    return MessageBox(owner, Loaded(textId, kTextUnits), caption, flags);
}

int MessageBoxFromStrings(Wnd* owner, UINT textId, UINT captionId, UINT flags)
{
    return MessageBox(owner, Loaded(textId, kTextUnits), Loaded(captionId, kCaptionUnits), flags);
}

int MessageBoxWithCaptionString(Wnd* owner, std::u16string_view text, UINT captionId, UINT flags)
{
    return MessageBox(owner, text, Loaded(captionId, kTextUnits), flags);
}

void SetMessageBoxSink(std::function<int(const MessageBoxRequest&)> sink) { Sink() = std::move(sink); }

} // namespace ui
