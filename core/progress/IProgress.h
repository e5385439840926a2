#pragma once
// Progress and cancel for long operations, independent of how the progress
// is shown: the utility's own progress window implements it, and so does the
// catalogue's conversion and maintenance progress. The operations that
// return bool answer true while the user has not cancelled.

#include "platform/types/WinTypes.h"

#include <string_view>

class IProgress {
public:
    virtual void SetRange(std::u16string_view caption, LONG start, LONG end, LONG step, std::u16string_view message,
                          bool cancelAllowed) = 0;
    virtual bool SetText(std::u16string_view text) = 0;
    virtual bool SetTextAndStep(std::u16string_view text, LONG count) = 0;
    virtual bool Step(LONG count) = 0;
    virtual bool SetPos(LONG position) = 0;
    // The current position as a fraction of the end.
    virtual double GetProgress() = 0;
    virtual bool IsCancelled() = 0;
    virtual void Show() = 0;
    virtual void Hide() = 0;
    virtual void Finish() = 0;
    virtual ~IProgress() = default;
};
