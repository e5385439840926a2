#include "platform/sync/LastError.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <ostream>
#include <set>
#include <string>
#include <thread>

namespace {

struct ErrnoCase {
    int error;
    DWORD expected;
};

void PrintTo(const ErrnoCase& c, std::ostream* os)
{
    *os << "errno " << c.error;
}

class ErrnoMapping : public ::testing::TestWithParam<ErrnoCase> {};

TEST_P(ErrnoMapping, GivesTheCodeThatCallersTestFor)
{
    EXPECT_EQ(ErrorFromErrno(GetParam().error), GetParam().expected) << "errno " << GetParam().error;
}

INSTANTIATE_TEST_SUITE_P(
    LastError, ErrnoMapping,
    ::testing::Values(ErrnoCase{0, ERROR_SUCCESS}, ErrnoCase{ENOENT, ERROR_FILE_NOT_FOUND},
                      ErrnoCase{ENOTDIR, ERROR_PATH_NOT_FOUND}, ErrnoCase{EMFILE, ERROR_TOO_MANY_OPEN_FILES},
                      ErrnoCase{EACCES, ERROR_ACCESS_DENIED}, ErrnoCase{EPERM, ERROR_ACCESS_DENIED},
                      ErrnoCase{EISDIR, ERROR_ACCESS_DENIED}, ErrnoCase{EBADF, ERROR_INVALID_HANDLE},
                      ErrnoCase{ENOMEM, ERROR_NOT_ENOUGH_MEMORY}, ErrnoCase{EXDEV, ERROR_NOT_SAME_DEVICE},
                      ErrnoCase{EROFS, ERROR_WRITE_PROTECT}, ErrnoCase{ENOMEDIUM, ERROR_NOT_READY},
                      ErrnoCase{EBUSY, ERROR_SHARING_VIOLATION}, ErrnoCase{EAGAIN, ERROR_SHARING_VIOLATION},
                      ErrnoCase{EDEADLK, ERROR_LOCK_VIOLATION}, ErrnoCase{EEXIST, ERROR_FILE_EXISTS},
                      ErrnoCase{EINVAL, ERROR_INVALID_PARAMETER}, ErrnoCase{EPIPE, ERROR_BROKEN_PIPE},
                      ErrnoCase{ENOSPC, ERROR_DISK_FULL}, ErrnoCase{EDQUOT, ERROR_DISK_FULL},
                      ErrnoCase{ERANGE, ERROR_INSUFFICIENT_BUFFER}, ErrnoCase{ENOTEMPTY, ERROR_DIR_NOT_EMPTY},
                      ErrnoCase{ENAMETOOLONG, ERROR_FILENAME_EXCED_RANGE}, ErrnoCase{EIO, ERROR_IO_DEVICE},
                      ErrnoCase{ENOSYS, ERROR_NOT_SUPPORTED}, ErrnoCase{ETIMEDOUT, ERROR_TIMEOUT},
                      ErrnoCase{EPROTO, ERROR_GEN_FAILURE}));

TEST(LastError, CallersChooseTheCodesForMissingAndExistingEntries)
{
    EXPECT_EQ(ErrorFromErrno(ENOENT, ERROR_PATH_NOT_FOUND), ERROR_PATH_NOT_FOUND);
    EXPECT_EQ(ErrorFromErrno(EEXIST, ERROR_FILE_NOT_FOUND, ERROR_ALREADY_EXISTS), ERROR_ALREADY_EXISTS);
    EXPECT_EQ(ErrorFromErrno(EACCES, ERROR_PATH_NOT_FOUND, ERROR_ALREADY_EXISTS), ERROR_ACCESS_DENIED);
    EXPECT_EQ(SetLastErrorFromErrno(EEXIST, ERROR_FILE_NOT_FOUND, ERROR_ALREADY_EXISTS), ERROR_ALREADY_EXISTS);
    EXPECT_EQ(GetLastError(), ERROR_ALREADY_EXISTS);
}

TEST(LastError, EachThreadHasItsOwn)
{
    SetLastError(ERROR_ACCESS_DENIED);
    DWORD seenByOther = 1;
    std::thread([&] {
        seenByOther = GetLastError();
        SetLastError(ERROR_INVALID_PARAMETER);
    }).join();
    EXPECT_EQ(seenByOther, ERROR_SUCCESS);
    EXPECT_EQ(GetLastError(), ERROR_ACCESS_DENIED);
}

TEST(LastError, EveryKnownCodeHasATextOfItsOwn)
{
    const DWORD codes[] = {ERROR_SUCCESS, ERROR_FILE_NOT_FOUND, ERROR_PATH_NOT_FOUND, ERROR_ACCESS_DENIED,
                           ERROR_INVALID_HANDLE, ERROR_SHARING_VIOLATION, ERROR_FILE_EXISTS,
                           ERROR_INVALID_PARAMETER, ERROR_DISK_FULL, ERROR_ALREADY_EXISTS, ERROR_MORE_DATA,
                           ERROR_NO_MORE_ITEMS, ERROR_NOT_OWNER, ERROR_TOO_MANY_POSTS, ERROR_CANTWRITE,
                           ERROR_TIMEOUT};
    std::set<std::u16string> texts;
    for (const DWORD code : codes) {
        const std::u16string text = FormatErrorText(code);
        EXPECT_EQ(text.rfind(u"Unknown", 0), std::u16string::npos) << code;
        EXPECT_EQ(text.back(), u'.') << code;
        texts.insert(text);
    }
    EXPECT_EQ(texts.size(), std::size(codes));
}

struct TextCase {
    DWORD code;
    std::u16string expected;
};

void PrintTo(const TextCase& c, std::ostream* os)
{
    *os << "code " << c.code;
}

class ErrorText : public ::testing::TestWithParam<TextCase> {};

TEST_P(ErrorText, WrappedCodesShareTheirTextAndOthersShowTheirNumber)
{
    EXPECT_EQ(FormatErrorText(GetParam().code), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    LastError, ErrorText,
    ::testing::Values(TextCase{static_cast<DWORD>(HRESULT_FROM_WIN32(ERROR_ACCESS_DENIED)), u"Access was denied."},
                      TextCase{ERROR_ACCESS_DENIED, u"Access was denied."},
                      TextCase{4242, u"Unknown error 4242."},
                      TextCase{0x80041234u, u"Unknown error 0x80041234."}));

} // namespace
