#include "core/files/ShellOpen.h"

#include "platform/fs/PathText.h"
#include "platform/sync/LastError.h"
#include "platform/ui/shell/ShellOpen.h"

#include <QCursor>
#include <QGuiApplication>

namespace {

// The wait cursor for the life of the object, where there is a screen to show it on.
class WaitCursor {
public:
    WaitCursor() : m_shown(qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr)
    {
        if (m_shown)
            QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    }
    ~WaitCursor()
    {
        if (m_shown)
            QGuiApplication::restoreOverrideCursor();
    }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;

private:
    bool m_shown;
};

} // namespace

bool ShellOpenFile(const WCHAR* path)
{
    const auto native = fs::NativePath(path);
    if (!native)
        return false;
    WaitCursor wait;
    // An absolute path never starts with "-", which the opener would take for an option.
    const DWORD started = ui::shell::OpenDocument(fs::AbsolutePath(*native));
    SetLastError(started);
    return started == ERROR_SUCCESS;
}
