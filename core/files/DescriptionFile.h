#pragma once
// The "descript.ion" file of a folder, as file managers keep it: one line
// per file, the name (in double quotes when it holds a space), one space and
// the description. Held in memory as pairs ordered by name, descending and
// without regard to case, so that lookups are case-insensitive.
//
// Names are 8-bit text in the system's encoding (UTF-8 here); descriptions
// are kept as the file holds them, or converted to the OEM code page when the
// object is made with the OEM flag.

#include "platform/types/WinTypes.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

class DescriptionFile {
public:
    struct Pair {
        std::string name;
        std::optional<std::string> description;
    };

    // The longest name accepted: its quoted form with the terminator fits in
    // the 262 bytes that other tools reading these files allow.
    static constexpr std::size_t kMaxNameBytes = 259;

    // With load, reads the file; one that cannot be read leaves an empty,
    // usable table (IsLoaded false), and saving then creates the file.
    // Hidden means a leading dot in the name on this system, and readers fix
    // the file's name, so the hidden flag cannot be honoured and is ignored.
    DescriptionFile(const WCHAR* path, bool hidden, bool oem, bool load);
    // Saves changes that were not saved; a failure is traced, since nobody is
    // left to report it to. Callers that care call Save themselves.
    ~DescriptionFile();
    DescriptionFile(const DescriptionFile&) = delete;
    DescriptionFile& operator=(const DescriptionFile&) = delete;

    // The description of that name, any case; null when there is none.
    const char* Lookup(std::string_view name) const;
    // Replaces a pair of the same name in any case (the new spelling wins) or
    // adds one; null description: the name alone. Line breaks in the
    // description are dropped, since each entry is one line. Returns the
    // pair's index, or -1 for a name that is empty, too long, or holds a line
    // break or a double quote, none of which a line could carry.
    int SetDescription(std::string_view name, const char* description);

    // Writes the file through a new file that then replaces it, so a failure
    // (a full disk) leaves the old file whole. False with the last error set.
    bool Save();

    bool IsLoaded() const noexcept { return m_loaded; }
    bool IsModified() const noexcept { return m_modified; }
    int GetCount() const noexcept { return static_cast<int>(m_pairs.size()); }
    const Pair& GetAt(int index) const { return m_pairs.at(static_cast<std::size_t>(index)); }

private:
    void Load();
    void ParseLine(std::string_view line);
    std::string Serialise() const;

    std::vector<Pair> m_pairs;
    bool m_modified = false;
    bool m_oem;
    bool m_loaded = true;
    std::u16string m_path;
};
