#include "platform/ui/bars/BarState.h"

#include "platform/registry/Registry.h"
#include "platform/ui/bars/ToolBar.h"

#include <QDataStream>
#include <QIODevice>
#include <QMainWindow>

#include <map>

namespace ui {
namespace {

constexpr quint32 Magic = 0x4B425332; // "KBS2"
constexpr int QtStateVersion = 1;
constexpr char16_t ValueName[] = u"BarState";

struct Customised {
    std::vector<UINT> buttons;
    bool textLabels = false;
};

struct Decoded {
    QByteArray qtState;
    std::map<UINT, Customised> bars; // by toolbar resource id
};

bool Decode(const QByteArray& state, Decoded& out)
{
    QDataStream in(state);
    in.setVersion(QDataStream::Qt_6_0);
    quint32 magic = 0;
    quint32 bars = 0;
    in >> magic >> out.qtState >> bars;
    if (in.status() != QDataStream::Ok || magic != Magic || bars > 1000)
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
    return in.atEnd();
}

} // namespace

QByteArray BarState::Save(const QMainWindow& frame, const std::vector<const ToolBar*>& toolBars)
{
    QByteArray state;
    QDataStream out(&state, QIODevice::WriteOnly);
    out.setVersion(QDataStream::Qt_6_0);
    out << Magic << frame.saveState(QtStateVersion) << static_cast<quint32>(toolBars.size());
    for (const ToolBar* bar : toolBars) {
        const std::vector<UINT> ids = bar->GetButtons();
        out << static_cast<quint32>(bar->ResourceId()) << QList<quint32>(ids.begin(), ids.end())
            << bar->TextLabels();
    }
    return state;
}

bool BarState::Load(QMainWindow& frame, const std::vector<ToolBar*>& toolBars, const QByteArray& state)
{
    Decoded decoded;
    if (!Decode(state, decoded))
        return false;
    // Button lists first: restoring places may show bars whose content must already be right.
    for (ToolBar* bar : toolBars)
        if (const auto it = decoded.bars.find(bar->ResourceId()); it != decoded.bars.end()) {
            bar->SetButtons(it->second.buttons);
            bar->SetTextLabels(it->second.textLabels);
        }
    return frame.restoreState(decoded.qtState, QtStateVersion);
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
