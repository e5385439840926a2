#include "platform/ui/dlg/DataExchange.h"

#include "platform/text/Utf.h"
#include "platform/ui/dlg/ControlValues.h"
#include "platform/ui/dlg/Dialog.h"
#include "platform/ui/dlg/MessageBox.h"

#include <QLocale>

#include <cmath>

namespace ui {
namespace {

QWidget* Control(DataExchange& dx, int id)
{
    Wnd* item = dx.GetDialog().GetDlgItem(id);
    return item ? item->Widget() : nullptr;
}

// Numbers are shown and read the way the user writes them.
template <class Parse>
void ExchangeNumber(DataExchange& dx, int id, const QString& shown, Parse parse, const char16_t* complaint)
{
    QWidget* w = Control(dx, id);
    if (w == nullptr)
        return;
    if (!dx.m_bSaveAndValidate) {
        SetControlText(*w, shown);
        return;
    }
    if (!parse(GetControlText(*w).trimmed())) {
        MessageBox(&dx.GetDialog(), complaint, u"", MB_OK | MB_ICONEXCLAMATION);
        dx.Fail(id);
    }
}

} // namespace

void DataExchange::Fail(int id)
{
    m_failed = true;
    if (Wnd* item = m_dialog.GetDlgItem(id))
        item->SetFocus();
}

void DDX_Check(DataExchange& dx, int id, int& value)
{
    QWidget* w = Control(dx, id);
    if (w == nullptr)
        return;
    if (dx.m_bSaveAndValidate)
        value = std::max(GetCheck(*w), 0);
    else
        SetCheck(*w, value == 1 || value == 2 ? value : 0);
}

void DDX_Radio(DataExchange& dx, int id, int& value)
{
    const std::vector<int> group = dx.GetDialog().RadioGroup(id);
    if (dx.m_bSaveAndValidate) {
        value = -1;
        for (size_t i = 0; i < group.size(); ++i)
            if (dx.GetDialog().IsDlgButtonChecked(group[i]) == 1) {
                value = static_cast<int>(i);
                break;
            }
        return;
    }
    for (size_t i = 0; i < group.size(); ++i)
        dx.GetDialog().CheckDlgButton(group[i], static_cast<int>(i) == value ? 1 : 0);
}

void DDX_Text(DataExchange& dx, int id, std::u16string& value)
{
    QWidget* w = Control(dx, id);
    if (w == nullptr)
        return;
    if (dx.m_bSaveAndValidate)
        value = text::FromQString(GetControlText(*w));
    else
        SetControlText(*w, text::ToQString(value));
}

void DDX_Text(DataExchange& dx, int id, int& value)
{
    ExchangeNumber(dx, id, QLocale().toString(value), [&](const QString& s) {
        bool ok = false;
        const int parsed = QLocale().toInt(s, &ok);
        if (ok)
            value = parsed;
        return ok;
    }, u"Enter a whole number.");
}

void DDX_Text(DataExchange& dx, int id, double& value)
{
    ExchangeNumber(dx, id, QLocale().toString(value, 'g', 15), [&](const QString& s) {
        bool ok = false;
        const double parsed = QLocale().toDouble(s, &ok);
        if (ok && std::isfinite(parsed))
            value = parsed;
        return ok && std::isfinite(parsed);
    }, u"Enter a number.");
}

void DDX_CBIndex(DataExchange& dx, int id, int& index)
{
    if (QWidget* w = Control(dx, id))
        dx.m_bSaveAndValidate ? void(index = GetCurSel(*w)) : SetCurSel(*w, index);
}

void DDX_Slider(DataExchange& dx, int id, int& pos)
{
    if (QWidget* w = Control(dx, id))
        dx.m_bSaveAndValidate ? void(pos = GetPos(*w)) : SetPos(*w, pos);
}

void DDX_Control(DataExchange& dx, int id, Wnd& control)
{
    if (!control.GetSafeHwnd())
        dx.GetDialog().SubclassDlgItem(static_cast<UINT>(id), control);
}

} // namespace ui
