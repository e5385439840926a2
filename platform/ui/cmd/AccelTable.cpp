#include "platform/ui/cmd/AccelTable.h"

#include "platform/ui/msgids.h"
#include "platform/ui/res/Res.h"
#include "platform/ui/wnd/Msg.h"
#include "platform/ui/wnd/VirtualKeys.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>
#include <array>
#include <utility>

namespace ui {
namespace {

std::optional<WORD> KeyByName(const QString& name)
{
    if (name.size() == 1 && (name[0].isUpper() || name[0].isDigit()) && name[0].unicode() < 0x80)
        return name[0].unicode();
    static const std::array<std::pair<const char*, UINT>, 20> named{{
        {"VK_BACK", VK_BACK}, {"VK_TAB", VK_TAB}, {"VK_RETURN", VK_RETURN}, {"VK_ESCAPE", VK_ESCAPE},
        {"VK_SPACE", VK_SPACE}, {"VK_PRIOR", VK_PRIOR}, {"VK_NEXT", VK_NEXT}, {"VK_END", VK_END},
        {"VK_HOME", VK_HOME}, {"VK_LEFT", VK_LEFT}, {"VK_UP", VK_UP}, {"VK_RIGHT", VK_RIGHT},
        {"VK_DOWN", VK_DOWN}, {"VK_INSERT", VK_INSERT}, {"VK_DELETE", VK_DELETE}, {"VK_ADD", VK_ADD},
        {"VK_SUBTRACT", VK_SUBTRACT}, {"VK_OEM_PLUS", VK_OEM_PLUS}, {"VK_OEM_MINUS", VK_OEM_MINUS},
        {"VK_APPS", VK_APPS},
    }};
    for (const auto& [n, vk] : named)
        if (name == QLatin1String(n))
            return static_cast<WORD>(vk);
    if (name.startsWith(QLatin1String("VK_F"))) {
        bool ok = false;
        const int f = name.mid(4).toInt(&ok);
        if (ok && f >= 1 && f <= 24)
            return static_cast<WORD>(VK_F1 + f - 1);
    }
    return std::nullopt;
}

std::optional<BYTE> Modifiers(const QJsonArray& mods)
{
    BYTE flags = FVIRTKEY;
    for (const QJsonValue& m : mods) {
        const QString s = m.toString();
        if (s == QLatin1String("CONTROL")) flags |= FCONTROL;
        else if (s == QLatin1String("SHIFT")) flags |= FSHIFT;
        else if (s == QLatin1String("ALT")) flags |= FALT;
        else return std::nullopt;
    }
    return flags;
}

} // namespace

std::optional<AccelTable> AccelTable::Parse(const QByteArray& json)
{
    const QJsonDocument doc = QJsonDocument::fromJson(json);
    if (!doc.isArray())
        return std::nullopt;
    std::vector<ACCEL> entries;
    for (const QJsonValue& v : doc.array()) {
        const QJsonObject o = v.toObject();
        const auto key = KeyByName(o.value(u"key").toString());
        const auto flags = Modifiers(o.value(u"mods").toArray());
        const qint64 cmd = o.value(u"cmd").toInteger();
        if (!key || !flags || cmd <= 0 || cmd > 0xFFFF)
            return std::nullopt;
        entries.push_back(ACCEL{*flags, *key, static_cast<WORD>(cmd)});
    }
    return AccelTable(std::move(entries));
}

std::optional<AccelTable> AccelTable::Load(UINT resourceId)
{
    const auto data = Res::Accelerators(resourceId);
    return data ? Parse(*data) : std::nullopt;
}

WORD AccelTable::Translate(const Msg& keyDown) const
{
    if (keyDown.message != WM_KEYDOWN && keyDown.message != WM_SYSKEYDOWN)
        return 0;
    BYTE state = FVIRTKEY;
    if (GetKeyState(VK_CONTROL) & 0x8000) state |= FCONTROL;
    if (GetKeyState(VK_SHIFT) & 0x8000) state |= FSHIFT;
    if (GetKeyState(VK_MENU) & 0x8000) state |= FALT;
    const auto it = std::find_if(m_entries.begin(), m_entries.end(), [&](const ACCEL& a) {
        return a.key == keyDown.wParam && (a.fVirt & (FVIRTKEY | FCONTROL | FSHIFT | FALT)) == state;
    });
    return it != m_entries.end() ? it->cmd : 0;
}

} // namespace ui
