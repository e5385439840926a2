#include "platform/ui/bars/BarState.h"

#include "platform/registry/Registry.h"
#include "platform/ui/bars/AutoHideBars.h"
#include "platform/ui/bars/ToolBar.h"

#include <QCryptographicHash>
#include <QDataStream>
#include <QIODevice>
#include <QMainWindow>

#include <map>

namespace ui {
namespace {

constexpr quint32 Magic = 0x4B425333; // "KBS3"
constexpr int QtStateVersion = 1;
constexpr char16_t ValueName[] = u"BarState";

struct Customised {
    std::vector<UINT> buttons;
    bool textLabels = false;
};

using ButtonLists = std::map<UINT, Customised>; // by toolbar resource id

struct Decoded {
    QByteArray qtState;
    ButtonLists bars;
    QByteArray autoHidden; // empty: no pane auto-hidden
};

// Damage inside the Qt layout or in a pane's depth would still parse; the
// digest tells such a value from the one that was written.
QByteArray Digest(const QByteArray& body) { return QCryptographicHash::hash(body, QCryptographicHash::Sha256); }

bool Unwrap(const QByteArray& state, QByteArray& body)
{
    QDataStream in(state);
    in.setVersion(QDataStream::Qt_6_0);
    quint32 magic = 0;
    QByteArray digest;
    in >> magic >> body >> digest;
    return in.status() == QDataStream::Ok && magic == Magic && in.atEnd() && digest == Digest(body);
}

bool Decode(const QByteArray& state, Decoded& out)
{
    QByteArray body;
    if (!Unwrap(state, body))
        return false;
    QDataStream in(body);
    in.setVersion(QDataStream::Qt_6_0);
    quint32 bars = 0;
    in >> out.qtState >> bars;
    if (in.status() != QDataStream::Ok || bars > 1000)
        return false;
    for (quint32 b = 0; b < bars; ++b) {
        quint32 id = 0;
        QList<quint32> ids;
        bool textLabels = false;
        in >> id >> ids >> textLabels;
        if (in.status() != QDataStream::Ok)
            return false;
        out.bars[id] = Customised{std::vector<UINT>(ids.begin(), ids.end()), textLabels};
    }
    in >> out.autoHidden;
    return in.status() == QDataStream::Ok && in.atEnd() &&
           (out.autoHidden.isEmpty() || AutoHideBars::IsState(out.autoHidden));
}

QByteArray AutoHiddenOf(const QMainWindow& frame)
{
    const AutoHideBars* hidden = AutoHideBars::Find(frame);
    return hidden != nullptr ? hidden->SaveState() : QByteArray();
}

ButtonLists ButtonsOf(const std::vector<ToolBar*>& toolBars)
{
    ButtonLists lists;
    for (const ToolBar* bar : toolBars)
        lists[bar->ResourceId()] = Customised{bar->GetButtons(), bar->TextLabels()};
    return lists;
}

void SetButtons(const std::vector<ToolBar*>& toolBars, const ButtonLists& lists)
{
    for (ToolBar* bar : toolBars)
        if (const auto it = lists.find(bar->ResourceId()); it != lists.end()) {
            bar->SetButtons(it->second.buttons);
            bar->SetTextLabels(it->second.textLabels);
        }
}

void SetAutoHidden(QMainWindow& frame, const QByteArray& autoHidden)
{
    if (!autoHidden.isEmpty())
        AutoHideBars::Of(frame).LoadState(autoHidden);
}

} // namespace

QByteArray BarState::Save(const QMainWindow& frame, const std::vector<const ToolBar*>& toolBars)
{
    QByteArray body;
    QDataStream out(&body, QIODevice::WriteOnly);
    out.setVersion(QDataStream::Qt_6_0);
    out << frame.saveState(QtStateVersion) << static_cast<quint32>(toolBars.size());
    for (const ToolBar* bar : toolBars) {
        const std::vector<UINT> ids = bar->GetButtons();
        out << static_cast<quint32>(bar->ResourceId()) << QList<quint32>(ids.begin(), ids.end())
            << bar->TextLabels();
    }
    out << AutoHiddenOf(frame);
    QByteArray state;
    QDataStream wrapped(&state, QIODevice::WriteOnly);
    wrapped.setVersion(QDataStream::Qt_6_0);
    wrapped << Magic << body << Digest(body);
    return state;
}

bool BarState::Load(QMainWindow& frame, const std::vector<ToolBar*>& toolBars, const QByteArray& state)
{
    Decoded decoded;
    if (!Decode(state, decoded))
        return false;
    const ButtonLists buttonsBefore = ButtonsOf(toolBars);
    const QByteArray autoHiddenBefore = AutoHiddenOf(frame);
    // Button lists first: restoring places may show bars whose content must already be right.
    SetButtons(toolBars, decoded.bars);
    // Auto-hidden panes dock again before the layout is restored, so that it
    // puts them where it has them; those the value hides leave afterwards.
    if (AutoHideBars* hidden = AutoHideBars::Find(frame))
        hidden->UnpinAll();
    if (!frame.restoreState(decoded.qtState, QtStateVersion)) {
        // Qt refused the layout and kept its own; the rest goes back too.
        SetButtons(toolBars, buttonsBefore);
        SetAutoHidden(frame, autoHiddenBefore);
        return false;
    }
    SetAutoHidden(frame, decoded.autoHidden);
    return true;
}

LSTATUS BarState::Write(const std::u16string& keyPath, const QByteArray& state)
{
    HKEY key = nullptr;
    LSTATUS rc = RegCreateKeyExW(HKEY_CURRENT_USER, keyPath.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_WRITE,
                                 nullptr, &key, nullptr);
    if (rc != ERROR_SUCCESS)
        return rc;
    rc = RegSetValueExW(key, ValueName, 0, REG_BINARY, reinterpret_cast<const BYTE*>(state.constData()),
                        static_cast<DWORD>(state.size()));
    RegCloseKey(key);
    return rc;
}

LSTATUS BarState::Read(const std::u16string& keyPath, QByteArray& state)
{
    HKEY key = nullptr;
    LSTATUS rc = RegOpenKeyExW(HKEY_CURRENT_USER, keyPath.c_str(), 0, KEY_READ, &key);
    if (rc != ERROR_SUCCESS)
        return rc;
    DWORD type = 0;
    DWORD bytes = 0;
    rc = RegQueryValueExW(key, ValueName, nullptr, &type, nullptr, &bytes);
    if (rc == ERROR_SUCCESS && type != REG_BINARY)
        rc = ERROR_INVALID_DATA;
    if (rc == ERROR_SUCCESS) {
        state.resize(static_cast<qsizetype>(bytes));
        rc = RegQueryValueExW(key, ValueName, nullptr, &type, reinterpret_cast<BYTE*>(state.data()), &bytes);
    }
    RegCloseKey(key);
    return rc;
}

} // namespace ui
