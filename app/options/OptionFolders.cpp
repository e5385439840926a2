#include "app/options/OptionFolders.h"

#include "platform/ui/shell/KnownFolders.h"

namespace {

std::u16string Folder(int csidl)
{
    return ui::shell::SpecialFolderPath(csidl).u16string();
}

} // namespace

std::u16string InMakerFolder(const std::u16string& rest)
{
    const std::u16string local = Folder(ui::shell::CSIDL_LOCAL_APPDATA);
    return local.empty() ? local : local + u"/Qel Systems/" + rest;
}

std::u16string DocumentsFolder()
{
    return Folder(ui::shell::CSIDL_PERSONAL);
}
