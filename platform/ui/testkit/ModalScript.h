#pragma once
// Runs a modal dialog under a script, as a user would work it: the script
// runs once the dialog is up (after OnInitDialog), fills and clicks controls by
// id and usually ends the dialog. A dialog still open a while after its script
// is a test failure and is ended, so a wrong script cannot hang the test run.

#include "platform/types/WinTypes.h"

#include <chrono>
#include <functional>
#include <string_view>

namespace ui {
class Dialog;
class Wnd;
} // namespace ui

namespace ui::test {

// The dialog's DoModal result (IDABORT when the time limit ended it).
INT_PTR RunModal(Dialog& dialog, std::function<void(Dialog&)> script,
                 std::chrono::milliseconds limit = std::chrono::seconds(10));

// Clicks the control with the id through its widget, so the same notifications
// and handlers run as for a real click; false when there is no such button.
bool Click(Wnd& parent, int id);

// The dialog that is running modally at the moment, or null: for scripts of
// dialogs that other code opens (e.g. a procedure-driven one).
Dialog* ActiveModal();

} // namespace ui::test
