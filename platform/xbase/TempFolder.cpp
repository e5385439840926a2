#include "platform/xbase/TempFolder.h"

#include "platform/fs/PrivateTempFolder.h"
#include "platform/xbase/Errors.h"

#include <cerrno>
#include <cstring>

namespace xb {

std::string PrivateTempFolder() {
    const std::string& folder = fs::PrivateTempFolder();
    if (folder.empty())
        throw Error(kErrCreate, std::string("no private temporary folder: ") + std::strerror(errno));
    return folder;
}

} // namespace xb
