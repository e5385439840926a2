#include "platform/fs/FindFile.h"

#include "platform/fs/FileStatus.h"
#include "platform/fs/FsError.h"
#include "platform/fs/PathText.h"
#include "platform/fs/Wildcard.h"
#include "platform/sync/LastError.h"
#include "platform/sync/WaitableObject.h"
#include "platform/text/Utf.h"

#include <algorithm>
#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>
#include <vector>

namespace {

struct Candidate {
    std::string native;
    std::u16string wide;
    std::u32string key;
};

class FindObject final : public KernelObject {
public:
    FindObject(int folderFd, std::vector<Candidate> names) noexcept
        : m_folderFd(folderFd), m_names(std::move(names))
    {
    }

    // Fills data with the next match that still exists; false after the last.
    bool Next(WIN32_FIND_DATAW& data)
    {
        while (m_next < m_names.size()) {
            const Candidate& candidate = m_names[m_next++];
            fs::FileStatus status;
            if (fs::StatPath(m_folderFd, candidate.native, status) == 0) {
                Fill(data, status, candidate);
                return true;
            }
        }
        return false;
    }

private:
    ~FindObject() override { ::close(m_folderFd); }

    static void Fill(WIN32_FIND_DATAW& data, const fs::FileStatus& status, const Candidate& candidate)
    {
        data = WIN32_FIND_DATAW{};
        data.dwFileAttributes = fs::AttributesOf(status, candidate.native);
        data.ftCreationTime = status.creation;
        data.ftLastAccessTime = status.lastAccess;
        data.ftLastWriteTime = status.lastWrite;
        const ULONGLONG size = fs::IsDirectory(status) ? 0 : status.size;
        data.nFileSizeHigh = static_cast<DWORD>(size >> 32);
        data.nFileSizeLow = static_cast<DWORD>(size);
        std::copy(candidate.wide.begin(), candidate.wide.end(), data.cFileName);
    }

    const int m_folderFd;
    const std::vector<Candidate> m_names;
    std::size_t m_next = 0;
};

// A name that is not valid UTF-8, or too long for the record, is skipped.
bool MakeCandidate(std::string native, Candidate& candidate)
{
    if (!fs::WideName(native, candidate.wide) || candidate.wide.size() >= MAX_PATH)
        return false;
    candidate.key = fs::FoldedName(candidate.wide);
    candidate.native = std::move(native);
    return true;
}

// Every entry of the folder that matches pattern, sorted without regard to case.
std::vector<Candidate> ListMatches(int folderFd, std::u16string_view pattern)
{
    std::vector<Candidate> matches;
    DIR* folder = ::fdopendir(::dup(folderFd));
    if (folder == nullptr)
        return matches;
    while (const dirent* entry = ::readdir(folder)) {
        Candidate candidate;
        if (MakeCandidate(entry->d_name, candidate) && fs::MatchesWildcard(pattern, candidate.wide))
            matches.push_back(std::move(candidate));
    }
    ::closedir(folder);
    std::sort(matches.begin(), matches.end(), [](const Candidate& a, const Candidate& b) {
        return a.key != b.key ? a.key < b.key : a.native < b.native;
    });
    return matches;
}

int OpenFolder(const std::string& folder)
{
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        fs::Fail(errno == ENOENT || errno == ENOTDIR ? ERROR_PATH_NOT_FOUND : ErrorFromErrno(errno));
    return fd;
}

} // namespace

HANDLE FindFirstFileW(LPCWSTR fileName, LPWIN32_FIND_DATAW findData)
{
    if (findData == nullptr) {
        fs::Fail(ERROR_INVALID_PARAMETER);
        return INVALID_HANDLE_VALUE;
    }
    const auto path = fs::NativePath(fileName);
    if (!path)
        return INVALID_HANDLE_VALUE;
    const auto slash = path->rfind('/');
    const std::string name = slash == std::string::npos ? *path : path->substr(slash + 1);
    const std::string folder = slash == std::string::npos ? "." : (slash == 0 ? "/" : path->substr(0, slash));
    if (name.empty()) {
        fs::Fail(ERROR_FILE_NOT_FOUND);
        return INVALID_HANDLE_VALUE;
    }
    const int folderFd = OpenFolder(folder);
    if (folderFd < 0)
        return INVALID_HANDLE_VALUE;

    std::vector<Candidate> matches;
    Candidate exact;
    const std::u16string pattern = text::ToUtf16(name);
    if (fs::HasWildcards(pattern))
        matches = ListMatches(folderFd, pattern);
    else if (MakeCandidate(name, exact))
        matches.push_back(std::move(exact));

    auto* find = new FindObject(folderFd, std::move(matches));
    if (!find->Next(*findData)) {
        find->Release();
        fs::Fail(ERROR_FILE_NOT_FOUND);
        return INVALID_HANDLE_VALUE;
    }
    return find;
}

BOOL FindNextFileW(HANDLE handle, LPWIN32_FIND_DATAW findData)
{
    FindObject* find = HandleAs<FindObject>(handle);
    if (find == nullptr)
        return FALSE;
    if (findData == nullptr)
        return fs::Fail(ERROR_INVALID_PARAMETER);
    return find->Next(*findData) ? TRUE : fs::Fail(ERROR_NO_MORE_FILES);
}

BOOL FindClose(HANDLE handle)
{
    FindObject* find = HandleAs<FindObject>(handle);
    if (find == nullptr)
        return FALSE;
    find->Release();
    return TRUE;
}
