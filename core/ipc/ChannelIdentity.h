#pragma once
// Who talks over the channel and where the mailboxes live. The program files
// are the Linux programs (lower case, no extension); finding a process by
// name ignores case and a ".exe" ending anyway.

#include "platform/types/WinTypes.h"

#include <string>
#include <string_view>

struct ChannelProgram {
    LONG number;
    const WCHAR* displayName;
    const WCHAR* exeName;
};

inline constexpr ChannelProgram kMainProgram{1, u"Vantix Korvane", u"torvane"};
inline constexpr ChannelProgram kIndexerProgram{2, u"VantixIndexer Korvane", u"melvish"};
inline constexpr ChannelProgram kHubProgram{3, u"VantixCommander Korvane", u"skarn"};

// Every mailbox lives under the hub's key in the current user's hive.
inline constexpr WCHAR kHubRegistryRoot[] = u"Software\\Qel Systems\\VantixCommander Korvane\\90";

// root\A-B: the mailbox of the link from the program named A to the one named B.
std::u16string BuildChannelKeyPath(std::u16string_view rootPath, std::u16string_view nameA,
                                   std::u16string_view nameB);
