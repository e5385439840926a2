#pragma once
// The progress interface shown in the utility's progress window (template
// IDD_PROGRESS, shown at once), for code written against IProgress. The bar shows
// the current position within start..end.

#include "core/format/ResourceStrings.h"
#include "core/progress/BasicProgressDialog.h"
#include "core/progress/IProgress.h"

class CBasicProgress final : public IProgress {
public:
    CBasicProgress(const ResourceStrings& module, ui::Wnd* owner);
    ~CBasicProgress() override;

    void SetRange(std::u16string_view caption, LONG start, LONG end, LONG step, std::u16string_view message,
                  bool cancelAllowed) override;
    bool SetText(std::u16string_view text) override;
    bool SetTextAndStep(std::u16string_view text, LONG count) override;
    bool Step(LONG count) override;
    bool SetPos(LONG position) override;
    // current / end; 0 for an end of 0.
    double GetProgress() override;
    bool IsCancelled() override;
    void Show() override;
    void Hide() override;
    void Finish() override;

    BasicProgressDialog& Dialog() { return m_dialog; }

private:
    void MoveBar();

    BasicProgressDialog m_dialog;
    LONG m_start = 0;
    LONG m_end = 1;
    LONG m_step = 1;
    LONG m_current = 0;
};
