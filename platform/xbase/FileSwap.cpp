#include "platform/xbase/FileSwap.h"

#include "platform/xbase/Errors.h"
#include "platform/xbase/File.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace xb {

namespace {

void SyncFolderOf(const std::string& path) {
    const auto slash = path.find_last_of('/');
    const std::string folder = slash == std::string::npos ? "." : path.substr(0, slash + (slash == 0));
    const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
}

} // namespace

void SwapFiles(const std::string& journal, const FileMoves& moves) {
    std::string text;
    for (const auto& [from, to] : moves) {
        if (from.find_first_of("\t\n") != std::string::npos || to.find_first_of("\t\n") != std::string::npos)
            throw Error(kErrWrite, "cannot journal a file name with a tab or line break: \"" + to + "\"");
        text += from + '\t' + to + '\n';
    }
    // The journal itself appears by rename, so it is either whole or absent.
    const std::string draft = journal + ".tmp";
    ::unlink(draft.c_str());
    {
        File file = File::Create(draft);
        file.writeExact(text.data(), text.size(), 0);
        ReplaceFile(file, draft, journal);
    }
    FinishSwap(journal);
}

void FinishSwap(const std::string& journal) {
    std::string text;
    try {
        const File file = File::Open(journal, File::Access::ReadOnly);
        text.resize(file.size());
        file.readExact(text.data(), text.size(), 0);
    } catch (const Error&) {
        if (PathId(journal) == FileId{})
            return;
        throw;
    }
    for (std::size_t at = 0, nl; (nl = text.find('\n', at)) != std::string::npos; at = nl + 1) {
        const std::string line = text.substr(at, nl - at);
        const auto tab = line.find('\t');
        if (tab == std::string::npos)
            throw Error(kErrData, "the swap journal \"" + journal + "\" is damaged");
        const std::string from = line.substr(0, tab), to = line.substr(tab + 1);
        // A move already done by an earlier, interrupted finish has no source left.
        if (::rename(from.c_str(), to.c_str()) != 0 && errno != ENOENT)
            throw Error(kErrWrite, "cannot put \"" + from + "\" in place: " + std::strerror(errno));
    }
    SyncFolderOf(journal);
    ::unlink(journal.c_str());
    SyncFolderOf(journal);
}

} // namespace xb
