#pragma once
// Version facts of a module file, read without loading it. ELF files carry no
// version resource; our modules carry a version note instead (AplVersionNote.h):
// four 16-bit parts of the file and product versions and one table of
// "Key=Value" texts. With a single table there is no translation to choose.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace plugins {

class FileVersionInfo {
public:
    enum Status : int { kReady = 0, kNoVersion = 3, kReadFailed = 4 };

    explicit FileVersionInfo(const std::string& path);

    Status GetStatus() const { return m_status; }
    // Major, minor, build, revision; empty unless the status is ready.
    std::optional<std::array<std::uint32_t, 4>> GetFileVersion() const;
    std::optional<std::array<std::uint32_t, 4>> GetProductVersion() const;
    // The value of `key`, always whole and terminated; empty when absent.
    std::optional<std::string> GetString(const std::string& key) const;
    // "%d.%d.%d.%.4d" of the file version.
    std::string FormatFileVersion() const;

private:
    bool ReadNote(int fd);
    void ParseDescriptor(const std::vector<std::uint8_t>& descriptor);

    Status m_status = kNoVersion;
    std::array<std::uint32_t, 4> m_file{};
    std::array<std::uint32_t, 4> m_product{};
    std::vector<std::pair<std::string, std::string>> m_strings;
};

// Positive when a is newer, negative when b is, 0 when equal or neither has a
// version; 1 or -1 when only one of them has one.
int CompareFileVersions(const std::string& a, const std::string& b);

} // namespace plugins
