#include "platform/xbase/TempFolder.h"

#include "platform/xbase/Errors.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

namespace xb {

namespace {

std::string BaseFolder() {
    for (const char* name : {"XDG_RUNTIME_DIR", "TMPDIR"}) {
        const char* value = std::getenv(name);
        if (value && *value == '/')
            return value;
    }
    return "/tmp";
}

} // namespace

std::string PrivateTempFolder() {
    const std::string folder = BaseFolder() + "/korvane-xbase-" + std::to_string(::getuid());
    if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST)
        throw Error(kErrCreate, "cannot create \"" + folder + "\": " + std::strerror(errno));
    struct stat st {};
    if (::lstat(folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != ::getuid() ||
        (st.st_mode & 077) != 0)
        throw Error(kErrCreate, "\"" + folder + "\" is not a private folder of this user");
    return folder;
}

} // namespace xb
