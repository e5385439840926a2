#pragma once
// Helpers shared by the file-layer tests: a private folder per test, handles
// that close at the end of a scope, and wide paths.

#include "platform/sync/LastError.h"
#include "platform/text/Utf.h"
#include "platform/types/Handle.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>
#include <sys/stat.h>

namespace fstest {

namespace stdfs = std::filesystem;

class TempFolder {
public:
    TempFolder()
    {
        std::string pattern = (stdfs::temp_directory_path() / "korvane-fs-test-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr)
            throw std::runtime_error("mkdtemp failed");
        m_path = pattern;
    }
    ~TempFolder()
    {
        std::error_code ignored;
        stdfs::remove_all(m_path, ignored);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const stdfs::path& Path() const { return m_path; }
    stdfs::path operator/(const std::string& name) const { return m_path / name; }

private:
    stdfs::path m_path;
};

inline std::u16string Wide(const stdfs::path& path)
{
    return text::ToUtf16(path.string());
}

inline void WriteText(const stdfs::path& path, const std::string& content)
{
    std::ofstream(path, std::ios::binary | std::ios::trunc) << content;
}

inline std::string ReadText(const stdfs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream content;
    content << in.rdbuf();
    return content.str();
}

inline mode_t ModeOf(const stdfs::path& path)
{
    struct stat st {};
    ::lstat(path.c_str(), &st);
    return st.st_mode & 07777;
}

struct HandleCloser {
    void operator()(HANDLE handle) const
    {
        if (handle != INVALID_HANDLE_VALUE)
            CloseHandle(handle);
    }
};
using ScopedHandle = std::unique_ptr<KernelObject, HandleCloser>;

} // namespace fstest
