#include "platform/ui/res/Templates.h"

#include "platform/text/Utf.h"
#include "platform/ui/msgids.h"
#include "platform/ui/wnd/Styles.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>

#include <map>

namespace ui {
namespace {

std::optional<QJsonObject> ParseObject(const QByteArray& json)
{
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(json, &error);
    if (error.error != QJsonParseError::NoError || !doc.isObject())
        return std::nullopt;
    return doc.object();
}

std::u16string Text(const QJsonValue& v) { return text::FromQString(v.toString()); }

// Styles are a number, names joined by "|" as in "SS_LEFT | WS_VISIBLE", or a
// list of names and numbers; an unknown name makes the template invalid.
std::optional<DWORD> Style(const QJsonValue& v)
{
    if (v.isUndefined())
        return 0;
    if (v.isDouble())
        return static_cast<DWORD>(v.toInteger());
    QJsonArray parts;
    if (v.isString()) {
        for (const QString& name : v.toString().split(u'|'))
            parts.append(name.trimmed());
    } else if (v.isArray()) {
        parts = v.toArray();
    } else {
        return std::nullopt;
    }
    DWORD style = 0;
    for (const QJsonValue& part : parts) {
        if (part.isDouble()) {
            style |= static_cast<DWORD>(part.toInteger());
            continue;
        }
        const auto bits = StyleByName(part.toString().toStdString());
        if (!bits)
            return std::nullopt;
        style |= *bits;
    }
    return style;
}

// A control id: a number, "NAME=number" (the name goes into the build's header
// of ids) or the name of a standard id; missing means IDC_STATIC.
std::optional<int> ControlId(const QJsonValue& v)
{
    static const std::map<QString, int> standard{
        {QStringLiteral("IDOK"), IDOK},         {QStringLiteral("IDCANCEL"), IDCANCEL},
        {QStringLiteral("IDABORT"), IDABORT},   {QStringLiteral("IDRETRY"), IDRETRY},
        {QStringLiteral("IDIGNORE"), IDIGNORE}, {QStringLiteral("IDYES"), IDYES},
        {QStringLiteral("IDNO"), IDNO},         {QStringLiteral("IDCLOSE"), IDCLOSE},
        {QStringLiteral("IDHELP"), IDHELP},     {QStringLiteral("IDC_STATIC"), IDC_STATIC},
    };
    if (v.isUndefined())
        return IDC_STATIC;
    if (v.isDouble())
        return v.toInt();
    const QString text = v.toString();
    if (const auto it = standard.find(text); it != standard.end())
        return it->second;
    static const QRegularExpression named(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*=([0-9]+)$"));
    const QRegularExpressionMatch match = named.match(text);
    if (!match.hasMatch())
        return std::nullopt;
    return match.captured(1).toInt();
}

// [x, y, cx, cy] in dialog units.
std::optional<RECT> Rect(const QJsonValue& v)
{
    const QJsonArray a = v.toArray();
    if (a.size() != 4)
        return std::nullopt;
    const int x = a[0].toInt(), y = a[1].toInt(), cx = a[2].toInt(), cy = a[3].toInt();
    if (cx < 0 || cy < 0)
        return std::nullopt;
    return RECT{x, y, x + cx, y + cy};
}

bool ParseMenuItems(const QJsonArray& in, std::vector<MenuItemTemplate>& out)
{
    for (const QJsonValue& v : in) {
        const QJsonObject o = v.toObject();
        MenuItemTemplate item;
        item.separator = o.value(u"separator").toBool();
        item.text = Text(o.value(u"text"));
        item.id = static_cast<UINT>(o.value(u"id").toInteger());
        item.grayed = o.value(u"grayed").toBool();
        item.checked = o.value(u"checked").toBool();
        item.isDefault = o.value(u"default").toBool();
        if (o.contains(u"popup") && (!ParseMenuItems(o.value(u"popup").toArray(), item.popup) || item.popup.empty()))
            return false;
        if (!item.separator && item.popup.empty() && item.id == 0)
            return false;
        out.push_back(std::move(item));
    }
    return true;
}

} // namespace

std::optional<MenuTemplate> ParseMenuTemplate(const QByteArray& json)
{
    const auto o = ParseObject(json);
    MenuTemplate menu;
    if (!o || !ParseMenuItems(o->value(u"items").toArray(), menu.items))
        return std::nullopt;
    return menu;
}

std::optional<DialogTemplate> ParseDialogTemplate(const QByteArray& json)
{
    const auto o = ParseObject(json);
    if (!o)
        return std::nullopt;
    DialogTemplate dlg;
    const auto rect = Rect(o->value(u"rect"));
    const auto style = Style(o->value(u"style"));
    if (!rect || !style)
        return std::nullopt;
    dlg.rect = *rect;
    dlg.style = *style;
    dlg.caption = Text(o->value(u"caption"));
    const QJsonObject font = o->value(u"font").toObject();
    dlg.fontFace = font.contains(u"face") ? Text(font.value(u"face")) : u"MS Shell Dlg";
    dlg.pointSize = font.value(u"size").toInt(8);
    for (const QJsonValue& v : o->value(u"controls").toArray()) {
        const QJsonObject c = v.toObject();
        DialogItemTemplate item;
        const auto itemRect = Rect(c.value(u"rect"));
        const auto itemStyle = Style(c.value(u"style"));
        const auto itemExStyle = Style(c.value(u"exStyle"));
        const auto id = ControlId(c.value(u"id"));
        if (!itemRect || !itemStyle || !itemExStyle || !id || !c.value(u"class").isString())
            return std::nullopt;
        item.className = Text(c.value(u"class"));
        item.id = *id;
        item.text = Text(c.value(u"text"));
        item.rect = *itemRect;
        item.style = *itemStyle;
        item.exStyle = *itemExStyle;
        dlg.items.push_back(std::move(item));
    }
    return dlg;
}

std::optional<ToolBarTemplate> ParseToolBarTemplate(const QByteArray& json)
{
    const auto o = ParseObject(json);
    if (!o)
        return std::nullopt;
    ToolBarTemplate bar;
    bar.bitmap = static_cast<UINT>(o->value(u"bitmap").toInteger());
    const QJsonArray size = o->value(u"button").toArray();
    if (size.size() == 2) {
        bar.buttonWidth = size[0].toInt(16);
        bar.buttonHeight = size[1].toInt(16);
    }
    for (const QJsonValue& v : o->value(u"buttons").toArray())
        bar.commands.push_back(static_cast<UINT>(v.toInteger()));
    return bar;
}

} // namespace ui
