#include "platform/fs/TempFiles.h"

#include "platform/fs/FsError.h"
#include "platform/fs/PathText.h"
#include "platform/fs/PrivateTempFolder.h"
#include "platform/fs/UniqueFile.h"
#include "platform/text/Utf.h"

#include <cerrno>
#include <cstdio>
#include <unistd.h>

namespace {

constexpr std::size_t kPrefixLength = 3;
constexpr std::string_view kExtension = ".tmp";

std::string PrefixStart(LPCWSTR prefix)
{
    const std::u16string_view whole = prefix ? std::u16string_view(prefix, text::WideLength(prefix)) : u"";
    return text::ToUtf8(whole.substr(0, kPrefixLength));
}

std::string InFolder(const std::string& folder, const std::string& name)
{
    return folder.back() == '/' ? folder + name : folder + "/" + name;
}

// The caller's buffer holds MAX_PATH characters.
bool Deliver(const std::string& path, LPWSTR tempFileName)
{
    if (fs::CopyToBuffer(text::ToUtf16(path), tempFileName, MAX_PATH) >= MAX_PATH)
        return fs::Fail(ERROR_FILENAME_EXCED_RANGE);
    return true;
}

} // namespace

DWORD GetTempPathW(DWORD bufferLength, LPWSTR buffer)
{
    const std::string& folder = fs::PrivateTempFolder();
    if (folder.empty())
        return fs::Fail(ERROR_PATH_NOT_FOUND);
    return fs::CopyToBuffer(text::ToUtf16(folder + "/"), buffer, bufferLength);
}

UINT GetTempFileNameW(LPCWSTR pathName, LPCWSTR prefix, UINT unique, LPWSTR tempFileName)
{
    const auto folder = fs::NativePath(pathName);
    if (!folder)
        return 0;
    if (tempFileName == nullptr)
        return fs::Fail(ERROR_INVALID_PARAMETER);
    const std::string start = PrefixStart(prefix);
    if (start.find('/') != std::string::npos)
        return fs::Fail(ERROR_INVALID_NAME);
    if (unique != 0) {
        char digits[9];
        std::snprintf(digits, sizeof digits, "%X", unique);
        return Deliver(InFolder(*folder, start + digits + std::string(kExtension)), tempFileName) ? unique : 0;
    }
    std::string path;
    int fd = -1;
    UINT number = 0;
    if (const int error = fs::CreateUniqueFile(*folder, start, kExtension, path, fd, &number)) {
        fs::ReportErrno(error, InFolder(*folder, start), ERROR_FILE_EXISTS);
        return 0;
    }
    ::close(fd);
    if (!Deliver(path, tempFileName)) {
        ::unlink(path.c_str());
        return 0;
    }
    return number;
}

namespace fs {

std::u16string MakeTempFile(std::u16string_view prefix, std::u16string_view suffix)
{
    // The name must stay inside the folder.
    if (prefix.find(u'/') != std::u16string_view::npos || suffix.find(u'/') != std::u16string_view::npos) {
        Fail(ERROR_INVALID_NAME);
        return {};
    }
    const std::string& folder = PrivateTempFolder();
    if (folder.empty()) {
        Fail(ERROR_PATH_NOT_FOUND);
        return {};
    }
    const std::string start = text::ToUtf8(prefix);
    std::string path;
    int fd = -1;
    if (const int error = CreateUniqueFile(folder, start, text::ToUtf8(suffix), path, fd)) {
        ReportErrno(error, InFolder(folder, start));
        return {};
    }
    ::close(fd);
    return text::ToUtf16(path);
}

} // namespace fs
