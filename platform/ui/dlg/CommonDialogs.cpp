#include "platform/ui/dlg/CommonDialogs.h"

#include "platform/text/Utf.h"
#include "platform/ui/wnd/Wnd.h"

#include <QColorDialog>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontDialog>

#include <filesystem>

namespace ui {
namespace {

std::function<CommonDialogAnswer(const CommonDialogRequest&)>& Sink()
{
    static std::function<CommonDialogAnswer(const CommonDialogRequest&)> sink;
    return sink;
}

QWidget* ParentOf(Wnd* owner) { return owner ? owner->Widget() : nullptr; }

QColor ToQColor(COLORREF c) { return QColor(GetRValue(c), GetGValue(c), GetBValue(c)); }
COLORREF ToColorRef(const QColor& c) { return RGB(c.red(), c.green(), c.blue()); }

CommonDialogAnswer ShowFolder(Wnd* owner, const CommonDialogRequest& r)
{
    QFileDialog::Options options = QFileDialog::ShowDirsOnly;
    if (!r.allowNewFolder)
        options |= QFileDialog::ReadOnly; // the picker's own "new folder" button goes with read-only
    const QString chosen = QFileDialog::getExistingDirectory(ParentOf(owner), text::ToQString(r.title),
                                                             text::ToQString(r.start), options);
    return CommonDialogAnswer{!chosen.isEmpty(), text::FromQString(chosen), 0, {}};
}

CommonDialogAnswer ShowFile(Wnd* owner, const CommonDialogRequest& r)
{
    const auto pick = r.kind == CommonDialogRequest::Kind::OpenFile ? &QFileDialog::getOpenFileName
                                                                    : &QFileDialog::getSaveFileName;
    const QString chosen = pick(ParentOf(owner), text::ToQString(r.title), text::ToQString(r.start),
                                text::ToQString(r.filter), nullptr, QFileDialog::Options());
    return CommonDialogAnswer{!chosen.isEmpty(), text::FromQString(chosen), 0, {}};
}

CommonDialogAnswer Ask(Wnd* owner, const CommonDialogRequest& r)
{
    if (Sink())
        return Sink()(r);
    switch (r.kind) {
    case CommonDialogRequest::Kind::Folder: return ShowFolder(owner, r);
    case CommonDialogRequest::Kind::OpenFile:
    case CommonDialogRequest::Kind::SaveFile: return ShowFile(owner, r);
    default: return {};
    }
}

bool AskForPath(Wnd* owner, CommonDialogRequest request, std::u16string& path)
{
    const CommonDialogAnswer answer = Ask(owner, request);
    if (!answer.accepted || answer.path.empty())
        return false;
    path = answer.path;
    return true;
}

} // namespace

std::u16string NearestExistingFolder(std::u16string_view path)
{
    if (path.empty())
        return {};
    std::error_code ec;
    std::filesystem::path p = std::filesystem::absolute(text::ToUtf8(path), ec).lexically_normal();
    while (!p.empty() && !std::filesystem::is_directory(p, ec)) {
        if (p == p.parent_path())
            return {};
        p = p.parent_path();
    }
    return text::ToUtf16(p.string());
}

bool BrowseForFolder(Wnd* owner, std::u16string& path, std::u16string_view title, bool allowNewFolder)
{
    CommonDialogRequest r;
    r.kind = CommonDialogRequest::Kind::Folder;
    r.title = title;
    r.start = NearestExistingFolder(path);
    r.allowNewFolder = allowNewFolder;
    return AskForPath(owner, std::move(r), path);
}

bool GetOpenFileName(Wnd* owner, std::u16string& path, std::u16string_view title, std::u16string_view filter)
{
    return AskForPath(owner, CommonDialogRequest{CommonDialogRequest::Kind::OpenFile, std::u16string(title), path,
                                                 std::u16string(filter), false, 0},
                      path);
}

bool GetSaveFileName(Wnd* owner, std::u16string& path, std::u16string_view title, std::u16string_view filter)
{
    return AskForPath(owner, CommonDialogRequest{CommonDialogRequest::Kind::SaveFile, std::u16string(title), path,
                                                 std::u16string(filter), false, 0},
                      path);
}

bool ChooseColor(Wnd* owner, COLORREF& colour, std::array<COLORREF, 16>& custom)
{
    for (int i = 0; i < 16; ++i)
        QColorDialog::setCustomColor(i, ToQColor(custom[static_cast<std::size_t>(i)]));
    CommonDialogAnswer answer;
    if (Sink()) {
        answer = Sink()(CommonDialogRequest{CommonDialogRequest::Kind::Colour, {}, {}, {}, false, colour});
    } else {
        const QColor chosen = QColorDialog::getColor(ToQColor(colour), ParentOf(owner));
        answer = CommonDialogAnswer{chosen.isValid(), {}, ToColorRef(chosen), {}};
    }
    for (int i = 0; i < 16; ++i)
        custom[static_cast<std::size_t>(i)] = ToColorRef(QColorDialog::customColor(i));
    if (answer.accepted)
        colour = answer.colour;
    return answer.accepted;
}

bool ChooseFont(Wnd* owner, QFont& font)
{
    CommonDialogAnswer answer;
    if (Sink()) {
        answer = Sink()(CommonDialogRequest{CommonDialogRequest::Kind::Font, {}, {}, {}, false, 0});
    } else {
        bool ok = false;
        answer.font = QFontDialog::getFont(&ok, font, ParentOf(owner));
        answer.accepted = ok;
    }
    if (answer.accepted)
        font = answer.font;
    return answer.accepted;
}

void SetCommonDialogSink(std::function<CommonDialogAnswer(const CommonDialogRequest&)> sink) { Sink() = std::move(sink); }

} // namespace ui
