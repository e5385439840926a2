#pragma once
// The system's pickers: folder, file to open or save, colour and font. Each
// answers false (and changes nothing) when the user cancels. A test sink
// answers them without showing anything.

#include "platform/types/WinTypes.h"

#include <QFont>

#include <array>
#include <functional>
#include <string>
#include <string_view>

namespace ui {

class Wnd;

struct CommonDialogRequest {
    enum class Kind { Folder, OpenFile, SaveFile, Colour, Font } kind = Kind::Folder;
    std::u16string title;
    std::u16string start;  // the folder or file the picker opens at
    std::u16string filter; // file pickers: "Pictures (*.jpg *.png);;All files (*)"
    bool allowNewFolder = false;
    COLORREF colour = 0;
};

struct CommonDialogAnswer {
    bool accepted = false;
    std::u16string path;
    COLORREF colour = 0;
    QFont font;
};

// Starts at the nearest existing folder of `path` (a folder whose last parts
// are gone opens at the part that still exists); the chosen folder replaces it.
bool BrowseForFolder(Wnd* owner, std::u16string& path, std::u16string_view title, bool allowNewFolder);
bool GetOpenFileName(Wnd* owner, std::u16string& path, std::u16string_view title, std::u16string_view filter);
bool GetSaveFileName(Wnd* owner, std::u16string& path, std::u16string_view title, std::u16string_view filter);
// The picker's custom colours are `custom`, read before and written back after,
// so they stay from one use to the next as the caller keeps them.
bool ChooseColor(Wnd* owner, COLORREF& colour, std::array<COLORREF, 16>& custom);
bool ChooseFont(Wnd* owner, QFont& font);

// The folder itself when it exists, else its nearest existing parent; empty when none.
// A relative path counts from the current folder.
std::u16string NearestExistingFolder(std::u16string_view path);

void SetCommonDialogSink(std::function<CommonDialogAnswer(const CommonDialogRequest&)> sink);

} // namespace ui
