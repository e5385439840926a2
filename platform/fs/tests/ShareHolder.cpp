// A second process for the sharing tests: opens a file with the access and
// sharing given on its command line, says "open" (or "error <code>"), and
// keeps the file open until its standard input closes.
//   fs_share_holder <path> <access> <share>

#include "platform/fs/FileHandle.h"
#include "platform/sync/LastError.h"
#include "platform/text/Utf.h"

#include <cstdio>
#include <cstdlib>
#include <unistd.h>

int main(int argc, char** argv)
{
    if (argc != 4)
        return 2;
    const std::u16string path = text::ToUtf16(argv[1]);
    const auto access = static_cast<DWORD>(std::strtoul(argv[2], nullptr, 0));
    const auto share = static_cast<DWORD>(std::strtoul(argv[3], nullptr, 0));
    HANDLE file = CreateFileW(path.c_str(), access, share, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        std::printf("error %u\n", static_cast<unsigned>(GetLastError()));
    else
        std::printf("open\n");
    std::fflush(stdout);
    char byte;
    while (::read(STDIN_FILENO, &byte, 1) > 0) {
    }
    CloseHandle(file);
    return 0;
}
