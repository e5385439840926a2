#include "platform/fs/FileOperations.h"

#include "platform/fs/FileHandle.h"
#include "platform/fs/FileObject.h"
#include "platform/fs/FileStatus.h"
#include "platform/fs/FsError.h"
#include "platform/fs/PathText.h"
#include "platform/fs/ShareMode.h"
#include "platform/fs/UniqueFile.h"
#include "platform/fs/Wildcard.h"
#include "platform/sync/LastError.h"
#include "platform/text/Utf.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

constexpr DWORD kMoveFlags = MOVEFILE_REPLACE_EXISTING | MOVEFILE_COPY_ALLOWED | MOVEFILE_WRITE_THROUGH;
constexpr std::size_t kCopyChunk = 1 << 20;

bool IsFallbackError(int error)
{
    return error == EXDEV || error == ENOSYS || error == EINVAL || error == EOPNOTSUPP || error == ETXTBSY;
}

// Copies in to out from the start; returns 0 or errno.
int CopyContents(int in, int out)
{
    off_t offset = 0;
    for (;;) {
        const ssize_t n = ::copy_file_range(in, &offset, out, nullptr, kCopyChunk, 0);
        if (n == 0)
            return 0;
        if (n > 0)
            continue;
        if (errno == EINTR)
            continue;
        if (!IsFallbackError(errno))
            return errno;
        break;
    }
    std::vector<char> buffer(kCopyChunk);
    for (;;) {
        const ssize_t n = ::pread(in, buffer.data(), buffer.size(), offset);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return n == 0 ? 0 : errno;
        for (ssize_t done = 0; done < n;) {
            const ssize_t w = ::write(out, buffer.data() + done, static_cast<std::size_t>(n - done));
            if (w < 0 && errno != EINTR)
                return errno;
            done += w > 0 ? w : 0;
        }
        offset += n;
    }
}

// rename() without replacing. File systems without the no-replace flag fall
// back to a check before the rename; a name taken in between is then lost.
int RenameNoReplace(const std::string& from, const std::string& to)
{
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0)
        return 0;
    if (errno != EINVAL)
        return errno;
    struct stat st {};
    if (::lstat(to.c_str(), &st) == 0)
        return EEXIST;
    return ::rename(from.c_str(), to.c_str()) == 0 ? 0 : errno;
}

void SyncFolderOf(const std::string& path)
{
    const int fd = ::open(fs::ParentFolder(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

// Copies the open source (whose status is source) to target through a new
// file beside it. Returns 0 or errno.
int CopyIntoPlace(int sourceFd, const struct stat& source, const std::string& target, bool replace, bool sync)
{
    std::string temporary;
    int out = -1;
    if (const int error = fs::CreateUniqueFile(fs::ParentFolder(target), ".korvane-copy-", ".tmp", temporary, out))
        return error;
    int error = CopyContents(sourceFd, out);
    if (error == 0) {
        const timespec times[2] = {source.st_atim, source.st_mtim};
        ::fchmod(out, source.st_mode & 07777);
        ::futimens(out, times);
        if (sync && ::fsync(out) != 0)
            error = errno;
    }
    ::close(out);
    if (error == 0)
        error = replace ? (::rename(temporary.c_str(), target.c_str()) == 0 ? 0 : errno)
                        : RenameNoReplace(temporary, target);
    if (error != 0)
        ::unlink(temporary.c_str());
    else if (sync)
        SyncFolderOf(target);
    return error;
}

DWORD MoveByCopy(const std::string& from, const struct stat& source, const std::string& to, DWORD flags)
{
    const int in = ::open(from.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (in < 0)
        return ErrorFromErrno(errno);
    const int error = CopyIntoPlace(in, source, to, flags & MOVEFILE_REPLACE_EXISTING, flags & MOVEFILE_WRITE_THROUGH);
    ::close(in);
    if (error != 0)
        return ErrorFromErrno(error, ERROR_PATH_NOT_FOUND, ERROR_ALREADY_EXISTS);
    if (::unlink(from.c_str()) != 0) {
        const int removeError = errno;
        ::unlink(to.c_str()); // the move did not happen: the source stays the only copy
        return ErrorFromErrno(removeError);
    }
    return ERROR_SUCCESS;
}

// Why target, an existing entry, may not be replaced by another file; 0 when it may.
DWORD ReplaceRefusal(const std::string& path, const struct stat& target)
{
    if (S_ISDIR(target.st_mode))
        return ERROR_ACCESS_DENIED;
    if (S_ISREG(target.st_mode)) {
        if (fs::IsReadOnly(target.st_mode))
            return ERROR_ACCESS_DENIED;
        if (!fs::share::DeleteAllowed(path))
            return ERROR_SHARING_VIOLATION;
    }
    return ERROR_SUCCESS;
}

// Whether two paths name one entry only through letter case, as happens on a
// file system that folds case.
bool DiffersOnlyInCase(const std::string& a, const std::string& b)
{
    return fs::ParentFolder(a) == fs::ParentFolder(b) &&
           fs::FoldedName(text::ToUtf16(fs::LastComponent(a))) == fs::FoldedName(text::ToUtf16(fs::LastComponent(b)));
}

} // namespace

BOOL CreateDirectoryW(LPCWSTR pathName, void* /*security*/)
{
    const auto path = fs::NativePath(pathName);
    if (!path)
        return FALSE;
    if (::mkdir(path->c_str(), 0777) != 0)
        return fs::Fail(ErrorFromErrno(errno, ERROR_PATH_NOT_FOUND, ERROR_ALREADY_EXISTS));
    return TRUE;
}

BOOL RemoveDirectoryW(LPCWSTR pathName)
{
    const auto path = fs::NativePath(pathName);
    if (!path)
        return FALSE;
    if (::rmdir(path->c_str()) == 0)
        return TRUE;
    if (errno == ENOTDIR)
        return fs::Fail(ERROR_DIRECTORY);
    if (errno == EEXIST)
        return fs::Fail(ERROR_DIR_NOT_EMPTY);
    fs::ReportErrno(errno, *path);
    return FALSE;
}

BOOL DeleteFileW(LPCWSTR fileName)
{
    const auto path = fs::NativePath(fileName);
    if (!path)
        return FALSE;
    struct stat st {};
    if (::lstat(path->c_str(), &st) != 0) {
        fs::ReportErrno(errno, *path);
        return FALSE;
    }
    if (const DWORD refusal = ReplaceRefusal(*path, st))
        return fs::Fail(refusal);
    if (::unlink(path->c_str()) != 0) {
        fs::ReportErrno(errno, *path);
        return FALSE;
    }
    return TRUE;
}

BOOL MoveFileExW(LPCWSTR existingFileName, LPCWSTR newFileName, DWORD flags)
{
    if ((flags & ~kMoveFlags) || newFileName == nullptr)
        return fs::Fail(ERROR_INVALID_PARAMETER);
    const auto from = fs::NativePath(existingFileName);
    const auto to = from ? fs::NativePath(newFileName) : std::nullopt;
    if (!to)
        return FALSE;
    struct stat source {};
    if (::lstat(from->c_str(), &source) != 0) {
        fs::ReportErrno(errno, *from);
        return FALSE;
    }
    if (S_ISREG(source.st_mode) && !fs::share::DeleteAllowed(*from))
        return fs::Fail(ERROR_SHARING_VIOLATION);

    struct stat target {};
    const bool targetExists = ::lstat(to->c_str(), &target) == 0;
    const bool sameEntry = targetExists && target.st_dev == source.st_dev && target.st_ino == source.st_ino;
    const bool caseRename = sameEntry && DiffersOnlyInCase(*from, *to);
    const bool replace = flags & MOVEFILE_REPLACE_EXISTING;
    if (targetExists && !caseRename) {
        if (!replace)
            return fs::Fail(ERROR_ALREADY_EXISTS);
        if (const DWORD refusal = ReplaceRefusal(*to, target))
            return fs::Fail(refusal);
        // Two links of one file: rename() would keep both names.
        if (sameEntry)
            return ::unlink(from->c_str()) == 0 ? TRUE : fs::Fail(ErrorFromErrno(errno));
    }

    const int result = replace || caseRename ? (::rename(from->c_str(), to->c_str()) == 0 ? 0 : errno)
                                             : RenameNoReplace(*from, *to);
    if (result == 0) {
        if (flags & MOVEFILE_WRITE_THROUGH)
            SyncFolderOf(*to);
        return TRUE;
    }
    if (result == EXDEV) {
        if (!(flags & MOVEFILE_COPY_ALLOWED) || !S_ISREG(source.st_mode))
            return fs::Fail(ERROR_NOT_SAME_DEVICE);
        const DWORD error = MoveByCopy(*from, source, *to, flags);
        return error == ERROR_SUCCESS ? TRUE : fs::Fail(error);
    }
    if (result == EEXIST || result == ENOTEMPTY)
        return fs::Fail(ERROR_ALREADY_EXISTS);
    fs::ReportErrno(result, *to);
    return FALSE;
}

BOOL MoveFileW(LPCWSTR existingFileName, LPCWSTR newFileName)
{
    return MoveFileExW(existingFileName, newFileName, MOVEFILE_COPY_ALLOWED);
}

BOOL CopyFileW(LPCWSTR existingFileName, LPCWSTR newFileName, BOOL failIfExists)
{
    const auto to = fs::NativePath(newFileName);
    if (!to)
        return FALSE;
    HANDLE source = CreateFileW(existingFileName, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_DELETE, nullptr,
                                OPEN_EXISTING, 0, nullptr);
    if (source == INVALID_HANDLE_VALUE)
        return FALSE;
    const int fd = static_cast<fs::FileObject*>(source)->Descriptor();

    DWORD error = ERROR_SUCCESS;
    struct stat st {};
    struct stat target {};
    if (::fstat(fd, &st) != 0) {
        error = ErrorFromErrno(errno);
    } else if (::lstat(to->c_str(), &target) == 0) {
        if (failIfExists)
            error = ERROR_FILE_EXISTS;
        else if (!fs::share::WriteAllowed(*to))
            error = ERROR_SHARING_VIOLATION;
        else
            error = ReplaceRefusal(*to, target);
    }
    if (error == ERROR_SUCCESS) {
        if (const int copyError = CopyIntoPlace(fd, st, *to, !failIfExists, false))
            error = ErrorFromErrno(copyError, ERROR_PATH_NOT_FOUND, ERROR_FILE_EXISTS);
    }
    CloseHandle(source);
    return error == ERROR_SUCCESS ? TRUE : fs::Fail(error);
}

DWORD GetFullPathNameW(LPCWSTR fileName, DWORD bufferLength, LPWSTR buffer, LPWSTR* filePart)
{
    const auto path = fs::NativePath(fileName);
    if (!path)
        return 0;
    const std::u16string full = text::ToUtf16(fs::AbsolutePath(*path));
    const DWORD length = fs::CopyToBuffer(full, buffer, bufferLength);
    if (filePart && length == full.size()) {
        const auto slash = full.rfind(u'/');
        *filePart = full.back() == u'/' ? nullptr : buffer + slash + 1;
    }
    return length;
}
