#include "platform/fs/FsError.h"

#include "platform/fs/PathText.h"
#include "platform/sync/LastError.h"

#include <cerrno>
#include <sys/stat.h>

namespace fs {

BOOL Fail(DWORD error) noexcept
{
    SetLastError(error);
    return FALSE;
}

void ReportErrno(int error, const std::string& path, DWORD whenExisting)
{
    DWORD whenMissing = ERROR_PATH_NOT_FOUND;
    if (error == ENOENT) {
        struct stat st {};
        const std::string parent = ParentFolder(path);
        if (::stat(parent.c_str(), &st) == 0 && S_ISDIR(st.st_mode))
            whenMissing = ERROR_FILE_NOT_FOUND;
    }
    SetLastErrorFromErrno(error, whenMissing, whenExisting);
}

} // namespace fs
