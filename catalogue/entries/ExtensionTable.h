#pragma once
// Whether an entry's display name leaves out its file's extension: when the
// desktop hides extensions, those of registered file types are left out
// ("exe" and "dll" never). Each extension's answer is kept for the life of
// the process, so a type registered later is seen after a restart.

#include "platform/text/CString.h"

#include <mutex>
#include <string>
#include <unordered_map>

class CExtensionTable {
public:
    using RegisteredTest = bool (*)(std::u16string_view extension);

    CExtensionTable(bool showExtensions, RegisteredTest isRegistered);
    CExtensionTable(const CExtensionTable&) = delete;
    CExtensionTable& operator=(const CExtensionTable&) = delete;

    // The process's table, made on first use.
    static CExtensionTable& GetInstance();

    bool IsHiddenExtension(const CString& path);

private:
    const bool m_showExtensions;
    const RegisteredTest m_isRegistered;
    std::mutex m_lock;
    // Lower-case extension to whether its type is registered.
    std::unordered_map<std::u16string, bool> m_known;
};

// Whether file names are shown with their extensions. The desktops here have
// no per-user switch to hide them: they always show them.
bool ShellShowsExtensions();
