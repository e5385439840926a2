#include "core/files/WholeFile.h"

#include "core/files/SimpleFile.h"

#include <algorithm>

bool ReadWholeFile(const WCHAR* path, std::vector<BYTE>& bytes)
{
    bytes.clear();
    SimpleFile file;
    if (path == nullptr || !file.Open(WideString(path), SimpleFile::ModeRead))
        return false;
    // The size only sizes the buffer: a file that grows or shrinks meanwhile
    // is read to its actual end.
    std::vector<BYTE> data(static_cast<std::size_t>(file.GetSize()) + 1);
    std::size_t used = 0;
    for (;;) {
        if (used == data.size())
            data.resize(data.size() * 2);
        const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(data.size() - used, 1u << 30));
        const DWORD n = file.Read(data.data() + used, chunk);
        if (n == 0)
            break;
        used += n;
    }
    if (file.GetLastResult() != ERROR_SUCCESS)
        return false;
    data.resize(used);
    bytes = std::move(data);
    return true;
}
