#pragma once
// The About box (dialog 6501): product name, picture and icon, version line,
// dated line, an optional notice, up to three links, and a credits dialog
// behind a code word. The caller fills a parameter record; the box copies it.
// Any number of boxes may be open at once, modal or modeless. It needs only a
// running application, so the tray hub opens it as well as the main program.

#include "platform/types/WinTypes.h"
#include "platform/ui/res/ResourceModule.h"

#include <array>
#include <functional>
#include <memory>
#include <string>

namespace ui {
class Wnd;
}

namespace controls {

inline constexpr UINT IDD_ABOUTBOX = 6501;

// The strings and items of the About box that every language module gives these numbers.
namespace about_items {
inline constexpr UINT IDS_ABOUT_DATED = 6500;
inline constexpr UINT IDS_ABOUT_BUILD = 6507;
inline constexpr int IDC_PICTURE = 6600;
inline constexpr int IDC_ICON = 6601;
inline constexpr int IDC_PRODUCT = 6602;
inline constexpr int IDC_VERSION = 6603;
inline constexpr int IDC_DATED = 6604;
inline constexpr int IDC_HELP = 6609;
inline constexpr int IDC_DOCUMENT = 6610;
inline constexpr int IDC_CODE = 6615;
inline constexpr int IDC_NOTICE = 6616;
inline constexpr int IDC_EXTRA = 6617;
} // namespace about_items

struct AboutBoxParams {
    std::uint32_t size = 0;
    ui::Wnd* parent = nullptr;
    // The module whose version the box shows, and its file version (four numbers).
    std::shared_ptr<ui::ResourceModule> versionModule;
    std::array<WORD, 4> fileVersion{};
    // Template, strings, picture and icon; when null, the version module's.
    std::shared_ptr<ui::ResourceModule> resourceModule;
    bool modeless = false;
    std::function<void()> onClose; // after a modeless box has gone
    int datedNumber = 0;           // the main program passes the current year
    std::u16string productName;
    UINT bitmapId = 0;
    UINT iconId = 0;
    std::u16string documentPath;
    std::u16string helpFilePath;
    UINT helpContextId = 0;
    std::u16string codeWord;
    std::u16string creditsExtra;
    std::u16string creditsNames;
    std::u16string creditsTitle;
    std::u16string creditsCaption;
    std::u16string notice;
    ui::Wnd* embedded = nullptr; // adopted and laid over the notice
    COLORREF creditsBack = 0;
    std::array<COLORREF, 3> creditsColours{};
    std::array<int, 5> creditsSizes{};
    bool extraLink = false;
    std::u16string extraLinkText;
    std::u16string extraLinkTarget;
};

// Empties the record and sets the defaults (size, credits colours and sizes).
void InitAboutBoxParams(AboutBoxParams& params);

// Modeless: the box's window, open until OK or Cancel. Modal: runs the box and returns null.
ui::Wnd* ShowAboutBox(const AboutBoxParams& params);

// How many boxes are open; they share one link font while any is.
int OpenAboutBoxes();

// The credits dialog the code word opens; none set, the code word does nothing.
void SetCreditsDialog(std::function<void(const AboutBoxParams&)> run);

// printf-style formatting into at most 80 characters.
std::u16string FormatText80(const std::u16string& format, const std::u16string& argument);
std::u16string FormatText80(const std::u16string& format, int argument);

} // namespace controls
