#pragma once
// Dialogs from dialog templates: modal with a nested loop, modeless, or as a
// child page inside another window. Control geometry stays absolute (dialog
// units converted with the template font) because the window code reads and
// moves control rectangles.

#include "platform/ui/res/Templates.h"
#include "platform/ui/wnd/Wnd.h"

#include <memory>
#include <optional>
#include <vector>

class QEventLoop;

namespace ui {

class DataExchange;

class Dialog : public Wnd {
public:
    explicit Dialog(UINT templateId, Wnd* parent = nullptr);
    ~Dialog() override;

    // The EndDialog code; -1 when the template is missing or names an unknown class.
    INT_PTR DoModal();
    // Modeless (popup template) or child page (WS_CHILD template) under parent;
    // shown only when the template says WS_VISIBLE.
    BOOL Create(Wnd* parent);
    void EndDialog(int result);

    virtual BOOL OnInitDialog();
    virtual void OnOK();
    virtual void OnCancel();
    virtual void DoDataExchange(DataExchange&) {}
    BOOL UpdateData(BOOL saveAndValidate = TRUE);

    // The control takes the template item's widget over (id, geometry, tab order unchanged).
    BOOL SubclassDlgItem(UINT id, Wnd& control);
    // The control makes a widget of its own in the place of the template item
    // (often a hidden placeholder): same rectangle, text, visibility, enabled
    // state, tab position and stacking; the item's widget goes.
    BOOL PlaceOver(UINT id, Wnd& control);

    void CheckDlgButton(int id, UINT check);
    UINT IsDlgButtonChecked(int id) const;
    // Checks `check` and clears the other buttons first..last.
    void CheckRadioButton(int first, int last, int check);
    void SetDlgItemText(int id, std::u16string_view text);
    std::u16string GetDlgItemText(int id) const;
    void SetDlgItemInt(int id, UINT value, BOOL isSigned = TRUE);
    UINT GetDlgItemInt(int id, BOOL* translated = nullptr, BOOL isSigned = TRUE) const;
    // The id of the default push button, IDOK when there is none.
    int GetDefID() const;
    // The ids of the radio group that starts at firstId, in tab order.
    std::vector<int> RadioGroup(int firstId) const;
    // Dialog units to pixels with this dialog's font.
    void MapDialogRect(RECT* rc) const;
    int Result() const { return m_result; }

protected:
    // The template's own font face gives way to the system's dialog font (its size stays).
    void UseSystemFont() { m_systemFont = true; }
    BOOL PreTranslateMessage(Msg& msg) override;
    LRESULT DefWindowProc(Msg& msg) override;
    LRESULT OnInitDialogMessage(WPARAM, LPARAM);
    void OnOKCommand() { OnOK(); }
    void OnCancelCommand() { OnCancel(); }
    UI_DECLARE_MESSAGE_MAP()

private:
    bool Build(Wnd* parent, bool modal);
    bool BuildItems();
    void ConnectNotifications(QWidget& control, Wnd& item, const std::u16string& className);
    void MoveFocus(QWidget* from, bool forward);
    QWidget* ItemWidget(int id) const;
    std::unique_ptr<Wnd> TakeItem(UINT id);

    UINT m_templateId;
    Wnd* m_parent;
    std::optional<DialogTemplate> m_template;
    std::vector<std::unique_ptr<Wnd>> m_items;
    QSize m_baseUnits;
    QEventLoop* m_loop = nullptr;
    int m_result = -1;
    bool m_systemFont = false;
};

} // namespace ui
