#pragma once
// A modeless progress window for long operations on a window thread: a
// message, a bar and Cancel. It can wait before it appears, so short work
// never flashes a window; it disables its owner while visible; sub-ranges of
// the work map onto one bar; and the caller polls for Cancel while the
// window's messages are pumped. Everything runs on the thread that made it;
// a worker never touches it.
//
// Dialog templates (from the resource modules in scope): IDD_PROGRESS one
// message, IDD_PROGRESS_TWO_LINES a message and a detail line,
// IDD_PROGRESS_LARGE large, and each of them _MINIMISABLE with a minimise box.
// Items: IDC_PROGRESS_MESSAGE, IDC_PROGRESS_BAR, IDC_PROGRESS_DETAIL, IDCANCEL.

#include "core/format/ResourceStrings.h"
#include "platform/types/WinTypes.h"
#include "platform/ui/dlg/Dialog.h"

#include <memory>
#include <string_view>

class ProgressWindow;

class BasicProgressDialog {
public:
    BasicProgressDialog();
    ~BasicProgressDialog();
    BasicProgressDialog(const BasicProgressDialog&) = delete;
    BasicProgressDialog& operator=(const BasicProgressDialog&) = delete;

    // Makes the window from the template the flags choose; shown at once
    // without a delay, else after it. False when the template is missing.
    bool Create(const ResourceStrings& module, ui::Wnd* owner, DWORD showDelayMs, bool twoLines, bool large,
                bool minimisable);

    void SetCaption(UINT stringId);
    void SetCaptionText(std::u16string_view text);
    void SetText(UINT stringId);
    void SetTextString(std::u16string_view text);
    // Only templates with a detail line show it.
    void SetDetailText(std::u16string_view text);
    void SetSmooth(bool smooth);
    void ShowCancel(bool show);
    void Show();
    void Hide();
    // Positions of 0..total that SetProgress gets are mapped onto
    // start..end of a bar of 0..scaleTotal; scaleTotal 0 turns this off.
    void SetScale(LONG start, LONG end, LONG scaleTotal);
    // Moves the bar to position of 0..total (clamped); a total of 0 or less
    // has no fraction to show and leaves the bar as it is.
    void SetProgress(LONG position, LONG total);
    // SetProgress (unless bar updates are off), then PumpMessages.
    bool StepTo(LONG position, LONG total);
    void SetBarUpdates(bool on) { m_barUpdates = on; }
    // Runs every pending message of the thread; false once cancelled, for good.
    bool PumpMessages();
    void Cancel();
    bool IsCancelled() const { return m_cancelled; }
    // Re-enables the owner and destroys the window.
    void Close();

    bool IsVisible() const;
    ui::Dialog* Window() const;
    int BarRange() const { return m_range; }
    int BarPosition() const { return m_lastPosition; }

private:
    friend class ProgressWindow;
    void OnDelayElapsed();
    void OnCancelPressed();
    void EnableOwner(bool enable);

    const ResourceStrings* m_module = nullptr;
    ui::Wnd* m_owner = nullptr;
    std::unique_ptr<ProgressWindow> m_window;
    DWORD m_showDelayMs = 0;
    bool m_cancelled = false;
    LONG m_lastPosition = 0;
    LONG m_range = 100;
    LONG m_scaleStart = 0;
    LONG m_scaleEnd = 0;
    LONG m_scaleTotal = 0;
    bool m_barUpdates = true;
};
