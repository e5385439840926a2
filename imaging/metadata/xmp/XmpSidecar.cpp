#include "imaging/metadata/xmp/XmpSidecar.h"

#include "imaging/metadata/xmp/XmpDocument.h"
#include "imaging/metadata/xmp/XmpListWriter.h"

#include <cerrno>
#include <fcntl.h>
#include <fstream>
#include <iterator>
#include <sys/stat.h>
#include <unistd.h>

namespace metadata {
namespace {

namespace fs = std::filesystem;

bool ReadWhole(const fs::path& file, std::string& out)
{
    std::ifstream in(file, std::ios::binary);
    if (!in)
        return false;
    out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad();
}

bool WriteAll(int fd, const std::string& text)
{
    std::size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}

// Writes a new file beside the old one and renames it into place, so a crash
// or a full disk leaves either the old sidecar or the new one, never half.
bool ReplaceFile(const fs::path& target, const std::string& text, mode_t mode)
{
    std::string scratch = (target.parent_path() / ("." + target.filename().string() + ".XXXXXX")).string();
    const int fd = mkstemp(scratch.data());
    if (fd < 0)
        return false;
    const bool written = fchmod(fd, mode) == 0 && WriteAll(fd, text) && fsync(fd) == 0;
    const bool closed = ::close(fd) == 0;
    if (written && closed && ::rename(scratch.c_str(), target.c_str()) == 0)
        return true;
    ::unlink(scratch.c_str());
    return false;
}

} // namespace

fs::path XmpSidecarPath(const fs::path& picture, bool rawLike)
{
    if (picture.extension() == ".xmp")
        return picture;
    fs::path sidecar = picture;
    if (rawLike)
        return sidecar.replace_extension(".xmp");
    return sidecar += ".xmp";
}

bool WriteXmpSidecar(const fs::path& picture, CMetadataList* list, bool rawLike)
{
    const fs::path sidecar = XmpSidecarPath(picture, rawLike);
    struct stat info {};
    const bool existed = ::stat(sidecar.c_str(), &info) == 0;
    std::string existing;
    // Whatever we cannot read or understand is the user's data: leave it alone.
    if (existed && ((info.st_mode & S_IWUSR) == 0 || !ReadWhole(sidecar, existing)))
        return false;
    try {
        XmpDocument doc;
        if (!existing.empty())
            doc.Parse(existing);
        if (list != nullptr && WriteMetadataListAsXmp(list, doc) > 0)
            return ReplaceFile(sidecar, doc.Serialize(), existed ? (info.st_mode & 07777) : 0644);
    } catch (const XmpError&) {
        return false;
    }
    if (existed && existing.empty()) {
        std::error_code ignored;
        fs::remove(sidecar, ignored);
    }
    return true;
}

} // namespace metadata
