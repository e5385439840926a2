#include "core/files/DescriptionFile.h"

#include "core/files/WholeFile.h"
#include "core/diagnostics/DebugTrace.h"
#include "core/files/OemText.h"
#include "core/files/ReplaceFileSafely.h"
#include "core/path/PathStrings.h"
#include "platform/fs/FileHandle.h"
#include "platform/fs/FileOperations.h"
#include "platform/fs/TempFiles.h"
#include "platform/sync/LastError.h"
#include "platform/text/Case.h"
#include "platform/text/Utf.h"

#include <algorithm>

namespace {

// Descending: the name that sorts last comes first.
bool SortsBefore(std::string_view a, std::string_view b)
{
    return text::CompareNoCase(a, b) > 0;
}

bool IsUsableName(std::string_view name)
{
    return !name.empty() && name.size() <= DescriptionFile::kMaxNameBytes &&
           name.find_first_of("\r\n\"") == std::string_view::npos;
}

std::string WithoutLineBreaks(std::string_view text)
{
    std::string result(text);
    std::erase_if(result, [](char c) { return c == '\r' || c == '\n'; });
    return result;
}

// The first pair that does not sort before name: name's own pair when there is one.
template <class Iterator>
Iterator Position(Iterator begin, Iterator end, std::string_view name)
{
    return std::lower_bound(begin, end, name, [](const DescriptionFile::Pair& pair, std::string_view key) {
        return SortsBefore(pair.name, key);
    });
}

bool WriteAll(HANDLE file, const std::string& bytes)
{
    std::size_t done = 0;
    while (done < bytes.size()) {
        DWORD written = 0;
        const auto chunk = static_cast<DWORD>(std::min<std::size_t>(bytes.size() - done, 1u << 30));
        if (!WriteFile(file, bytes.data() + done, chunk, &written, nullptr) || written == 0)
            return false;
        done += written;
    }
    return true;
}

} // namespace

DescriptionFile::DescriptionFile(const WCHAR* path, bool /*hidden*/, bool oem, bool load)
    : m_oem(oem), m_path(path ? path : u"")
{
    if (load)
        Load();
}

DescriptionFile::~DescriptionFile()
{
    if (m_modified && !Save())
        DebugTrace(u"DescriptionFile: %s could not be written (error %u)\n", m_path, GetLastError());
}

void DescriptionFile::Load()
{
    std::vector<BYTE> bytes;
    m_loaded = ReadWholeFile(m_path.c_str(), bytes);
    const std::string_view content(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    std::size_t start = 0;
    while (start < content.size()) {
        auto end = content.find('\n', start);
        if (end == std::string_view::npos)
            end = content.size();
        std::string_view line = content.substr(start, end - start);
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        ParseLine(line);
        start = end + 1;
    }
    std::stable_sort(m_pairs.begin(), m_pairs.end(), [](const Pair& a, const Pair& b) { return SortsBefore(a.name, b.name); });
}

void DescriptionFile::ParseLine(std::string_view line)
{
    std::string_view name;
    std::string_view description;
    if (!line.empty() && line.front() == '"') {
        const auto close = line.find('"', 1);
        if (close == std::string_view::npos)
            return;
        name = line.substr(1, close - 1);
        description = line.substr(close + 1);
        if (!description.empty() && description.front() == ' ')
            description.remove_prefix(1);
    } else {
        const auto space = line.find(' ');
        if (space == std::string_view::npos)
            return;
        name = line.substr(0, space);
        description = line.substr(space + 1);
    }
    if (!name.empty() && !description.empty())
        m_pairs.push_back(Pair{std::string(name), std::string(description)});
}

const char* DescriptionFile::Lookup(std::string_view name) const
{
    const auto it = Position(m_pairs.begin(), m_pairs.end(), name);
    if (it == m_pairs.end() || text::CompareNoCase(it->name, name) != 0 || !it->description)
        return nullptr;
    return it->description->c_str();
}

int DescriptionFile::SetDescription(std::string_view name, const char* description)
{
    if (!IsUsableName(name))
        return -1;
    std::optional<std::string> text;
    if (description) {
        const std::string oneLine = WithoutLineBreaks(description);
        text = m_oem ? Utf8ToOem(oneLine) : oneLine;
    }
    auto it = Position(m_pairs.begin(), m_pairs.end(), name);
    if (it != m_pairs.end() && text::CompareNoCase(it->name, name) == 0)
        it = m_pairs.erase(it);
    it = m_pairs.insert(it, Pair{std::string(name), std::move(text)});
    m_modified = true;
    return static_cast<int>(it - m_pairs.begin());
}

std::string DescriptionFile::Serialise() const
{
    std::string out;
    for (const Pair& pair : m_pairs) {
        if (pair.name.find(' ') != std::string::npos)
            out.append("\"").append(pair.name).append("\"");
        else
            out.append(pair.name);
        out.append(" ").append(pair.description.value_or("")).append("\r\n");
    }
    return out;
}

bool DescriptionFile::Save()
{
    CString folder;
    GetParentFolder(m_path.c_str(), folder);
    WCHAR temporary[MAX_PATH];
    if (GetTempFileNameW(folder.IsEmpty() ? u"." : folder.GetString(), u"qel", 0, temporary) == 0)
        return false;
    HANDLE file = CreateFileW(temporary, GENERIC_WRITE, 0, nullptr, TRUNCATE_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    bool saved = file != INVALID_HANDLE_VALUE && WriteAll(file, Serialise()) && FlushFileBuffers(file);
    if (file != INVALID_HANDLE_VALUE)
        CloseHandle(file);
    saved = saved && ReplaceFileSafely(m_path.c_str(), temporary);
    if (!saved) {
        const DWORD error = GetLastError();
        DeleteFileW(temporary);
        SetLastError(error);
        return false;
    }
    m_modified = false;
    return true;
}
