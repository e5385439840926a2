#pragma once
// Moving values between a dialog's members and its controls, with the
// normalisation the dialogs were written against.

#include "platform/types/WinTypes.h"

#include <string>

namespace ui {

class Dialog;
class Wnd;

class DataExchange {
public:
    DataExchange(Dialog& dialog, bool saveAndValidate) : m_dialog(dialog), m_bSaveAndValidate(saveAndValidate) {}

    Dialog& GetDialog() { return m_dialog; }
    bool Failed() const { return m_failed; }
    // Marks the exchange failed and puts the focus on the offending control.
    void Fail(int id);

private:
    Dialog& m_dialog;
    bool m_failed = false;

public:
    const bool m_bSaveAndValidate;
};

// Shows 1 and 2 as checked (read back as 1 and, for three-state boxes, 2);
// any other value shows unchecked and reads back 0.
void DDX_Check(DataExchange& dx, int id, int& value);
// Index of the checked button of the radio group that starts at id; -1 when none.
void DDX_Radio(DataExchange& dx, int id, int& value);
void DDX_Text(DataExchange& dx, int id, std::u16string& value);
// Numbers that do not parse fail the exchange with a message to the user.
void DDX_Text(DataExchange& dx, int id, int& value);
void DDX_Text(DataExchange& dx, int id, double& value);
void DDX_CBIndex(DataExchange& dx, int id, int& index);
void DDX_Slider(DataExchange& dx, int id, int& pos);
// Subclasses the control onto the item the first time.
void DDX_Control(DataExchange& dx, int id, Wnd& control);

} // namespace ui
