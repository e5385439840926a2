#include "platform/fs/MountTable.h"

#include <cstdio>
#include <fstream>
#include <sstream>

namespace fs {
namespace {

bool IsOctal(char c)
{
    return c >= '0' && c <= '7';
}

// mountinfo writes space, tab, newline and backslash in paths as octal escapes.
std::string Unescape(std::string_view field)
{
    std::string out;
    out.reserve(field.size());
    for (std::size_t i = 0; i < field.size(); ++i) {
        if (field[i] == '\\' && i + 3 < field.size() && IsOctal(field[i + 1]) && IsOctal(field[i + 2]) &&
            IsOctal(field[i + 3])) {
            out.push_back(static_cast<char>((field[i + 1] - '0') * 64 + (field[i + 2] - '0') * 8 + (field[i + 3] - '0')));
            i += 3;
        } else {
            out.push_back(field[i]);
        }
    }
    return out;
}

std::vector<std::string_view> Fields(std::string_view line)
{
    std::vector<std::string_view> fields;
    std::size_t start = 0;
    while (start < line.size()) {
        const std::size_t end = line.find(' ', start);
        const std::size_t stop = end == std::string_view::npos ? line.size() : end;
        if (stop > start)
            fields.push_back(line.substr(start, stop - start));
        start = stop + 1;
    }
    return fields;
}

// "ID parent major:minor root mount-point options [optional...] - type source super-options"
bool ParseLine(std::string_view line, MountEntry& entry)
{
    const std::vector<std::string_view> fields = Fields(line);
    std::size_t separator = 6;
    while (separator < fields.size() && fields[separator] != "-")
        ++separator;
    if (separator + 2 >= fields.size())
        return false;
    const std::string id(fields[0]);
    const std::string device(fields[2]);
    if (std::sscanf(id.c_str(), "%u", &entry.id) != 1 ||
        std::sscanf(device.c_str(), "%u:%u", &entry.major, &entry.minor) != 2)
        return false;
    entry.mountPoint = Unescape(fields[4]);
    entry.mountOptions = std::string(fields[5]);
    entry.fsType = Unescape(fields[separator + 1]);
    entry.source = Unescape(fields[separator + 2]);
    entry.superOptions = separator + 3 < fields.size() ? std::string(fields[separator + 3]) : std::string();
    return true;
}

bool Holds(std::string_view mountPoint, std::string_view path)
{
    if (mountPoint == "/")
        return true;
    return path.substr(0, mountPoint.size()) == mountPoint &&
           (path.size() == mountPoint.size() || path[mountPoint.size()] == '/');
}

} // namespace

std::vector<MountEntry> ParseMountInfo(std::string_view text)
{
    std::vector<MountEntry> table;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = text.find('\n', start);
        const std::size_t stop = end == std::string_view::npos ? text.size() : end;
        MountEntry entry;
        if (ParseLine(text.substr(start, stop - start), entry))
            table.push_back(std::move(entry));
        start = stop + 1;
    }
    return table;
}

std::vector<MountEntry> ReadMountTable()
{
    std::ifstream file("/proc/self/mountinfo");
    std::stringstream text;
    text << file.rdbuf();
    return ParseMountInfo(text.str());
}

const MountEntry* FindMount(const std::vector<MountEntry>& table, std::string_view path)
{
    const MountEntry* best = nullptr;
    for (const MountEntry& entry : table) {
        if (Holds(entry.mountPoint, path) && (best == nullptr || entry.mountPoint.size() >= best->mountPoint.size()))
            best = &entry;
    }
    return best;
}

bool HasOption(std::string_view options, std::string_view option)
{
    std::size_t start = 0;
    while (start <= options.size()) {
        const std::size_t end = options.find(',', start);
        const std::size_t stop = end == std::string_view::npos ? options.size() : end;
        if (options.substr(start, stop - start) == option)
            return true;
        start = stop + 1;
    }
    return false;
}

} // namespace fs
