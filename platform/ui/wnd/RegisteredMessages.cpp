#include "platform/ui/wnd/RegisteredMessages.h"

#include "platform/sync/RuntimeFolder.h"
#include "platform/text/Utf.h"
#include "platform/ui/msgids.h"

#include <QString>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <mutex>
#include <set>
#include <string>

namespace ui {
namespace {

constexpr UINT kCount = 0x10000 - WM_REGISTERED_FIRST;
// One "<hex number> <case-folded name>" line per name, in the user's runtime
// folder: whoever registers a name first fixes its number for everyone.
constexpr const char* kTableName = "window-messages";

struct Table {
    std::map<std::string, UINT> byName;
    std::set<UINT> used;

    void Add(const std::string& name, UINT number)
    {
        if (byName.emplace(name, number).second)
            used.insert(number);
    }
};

// The first number tried; a stable hash, so that even without the shared
// table processes agree as long as no two names meet.
UINT HomeSlot(const std::string& name)
{
    std::uint32_t hash = 2166136261u;
    for (const unsigned char c : name)
        hash = (hash ^ c) * 16777619u;
    return WM_REGISTERED_FIRST + hash % kCount;
}

UINT FreeSlot(const Table& table, const std::string& name)
{
    UINT number = HomeSlot(name);
    for (UINT tries = 0; tries < kCount; ++tries) {
        if (!table.used.contains(number))
            return number;
        number = number == 0xFFFF ? WM_REGISTERED_FIRST : number + 1;
    }
    return 0;
}

// Damaged or half-written lines are skipped: they name nothing anyone relies on.
void Parse(const std::string& text, Table& table)
{
    std::size_t start = 0;
    for (std::size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1) {
        const std::string line = text.substr(start, end - start);
        const std::size_t space = line.find(' ');
        if (space == std::string::npos || space == 0 || space + 1 == line.size())
            continue;
        char* stop = nullptr;
        const unsigned long number = std::strtoul(line.c_str(), &stop, 16);
        if (stop != line.c_str() + space || number < WM_REGISTERED_FIRST || number > 0xFFFF)
            continue;
        table.Add(line.substr(space + 1), static_cast<UINT>(number));
    }
}

std::string ReadAll(int fd)
{
    std::string text;
    char buffer[4096];
    ssize_t n;
    while ((n = pread(fd, buffer, sizeof buffer, static_cast<off_t>(text.size()))) > 0)
        text.append(buffer, static_cast<std::size_t>(n));
    return text;
}

// Looks the name up in the shared table and adds it when missing; false when
// the table cannot be used (the caller then numbers within this process).
bool RegisterShared(const std::string& name, Table& table)
{
    const int folder = OpenRuntimeFolder();
    if (folder < 0)
        return false;
    const int fd = openat(folder, kTableName, O_RDWR | O_CREAT | O_APPEND | O_CLOEXEC | O_NOFOLLOW, 0600);
    close(folder);
    if (fd < 0)
        return false;
    bool ok = flock(fd, LOCK_EX) == 0;
    if (ok) {
        const std::string text = ReadAll(fd);
        Parse(text, table);
        if (!table.byName.contains(name)) {
            const UINT number = FreeSlot(table, name);
            char hex[8];
            std::snprintf(hex, sizeof hex, "%04X ", number);
            // A line cut short by a crash must not swallow ours.
            const std::string line = (text.empty() || text.back() == '\n' ? "" : "\n") + std::string(hex) + name + "\n";
            ok = number != 0 && write(fd, line.data(), line.size()) == static_cast<ssize_t>(line.size());
            if (ok)
                table.Add(name, number);
        }
    }
    close(fd); // also lets go of the lock
    return ok;
}

} // namespace

UINT RegisterWindowMessage(std::u16string_view name)
{
    const std::string key = text::ToQString(name).toCaseFolded().toStdString();
    if (key.empty() || key.find_first_of("\r\n") != std::string::npos)
        return 0;
    static std::mutex lock;
    static Table table;
    std::lock_guard guard(lock);
    if (const auto it = table.byName.find(key); it != table.byName.end())
        return it->second;
    if (!RegisterShared(key, table)) {
        const UINT number = FreeSlot(table, key);
        if (number == 0)
            return 0;
        table.Add(key, number);
    }
    const auto it = table.byName.find(key);
    return it != table.byName.end() ? it->second : 0;
}

} // namespace ui
