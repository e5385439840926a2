#include "core/shell/IniValue.h"

#include <fstream>

std::optional<std::string> IniValue(const std::filesystem::path& file, std::string_view section, std::string_view key)
{
    std::ifstream in(file);
    std::string line;
    bool inSection = false;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (!line.empty() && line.front() == '[') {
            inSection = line == "[" + std::string(section) + "]";
            continue;
        }
        const auto eq = line.find('=');
        if (inSection && eq != std::string::npos && line.compare(0, eq, key) == 0 && eq == key.size())
            return line.substr(eq + 1);
    }
    return std::nullopt;
}
