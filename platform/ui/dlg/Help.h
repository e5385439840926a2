#pragma once
// Help pages by context number: the language module maps the number to a page
// (help/contexts.tsv) and holds the page under html/; one help window shows it.

#include "platform/types/WinTypes.h"

class QTextBrowser;

namespace ui {

class Help {
public:
    // False, and nothing shown, when the number has no page or the page is missing.
    static bool ShowContext(UINT contextId);
    // The help window, null until a page was shown.
    static QTextBrowser* Window();
    // Closes the help window (program end, tests).
    static void Close();
};

} // namespace ui
