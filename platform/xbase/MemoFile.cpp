#include "platform/xbase/MemoFile.h"

#include "platform/xbase/Bytes.h"
#include "platform/xbase/Errors.h"

#include <vector>

namespace xb {

void MemoFile::Initialise(File& file) {
    std::vector<char> header(kHeaderSize, 0);
    bytes::PutBE32(&header[0], kHeaderSize / kBlockSize);
    bytes::PutBE16(&header[6], kBlockSize);
    // The header first: a crash before the file shrinks leaves unused blocks, never a file without a header.
    file.writeExact(header.data(), header.size(), 0);
    file.truncate(kHeaderSize);
}

MemoFile::MemoFile(File file) : file_(std::move(file)), locks_(file_.fd()) {
    char header[8];
    file_.readExact(header, sizeof header, 0);
    blockSize_ = bytes::GetBE16(&header[6]);
    if (blockSize_ == 0)
        throw Error(kErrMemo, "\"" + file_.path() + "\" has no valid memo header");
}

std::uint32_t MemoFile::nextFreeBlock() const {
    char buf[4];
    file_.readExact(buf, sizeof buf, 0);
    return bytes::GetBE32(buf);
}

std::uint32_t MemoFile::write(Type type, std::string_view data, int lockWaitMs) {
    if (data.empty())
        return 0;
    const std::uint64_t span = (8 + std::uint64_t(data.size()) + blockSize_ - 1) / blockSize_;
    if (locks_.lock(lockslot::kMemo, LockKind::Write, lockWaitMs) != kSuccess)
        throw Error(kLocked, "the memo file \"" + file_.path() + "\" is locked");
    try {
        const std::uint32_t block = nextFreeBlock();
        if (std::uint64_t(block) + span > 0xFFFF'FFFFULL)
            throw Error(kErrMemo, "the memo file \"" + file_.path() + "\" is full");
        std::vector<char> out(span * blockSize_, 0);
        bytes::PutBE32(&out[0], type);
        bytes::PutBE32(&out[4], static_cast<std::uint32_t>(data.size()));
        std::copy(data.begin(), data.end(), out.begin() + 8);
        // Data first, then the free pointer: a crash in between only loses free space.
        file_.writeExact(out.data(), out.size(), std::uint64_t(block) * blockSize_);
        char next[4];
        bytes::PutBE32(next, static_cast<std::uint32_t>(block + span));
        file_.writeExact(next, sizeof next, 0);
        locks_.unlock(lockslot::kMemo);
        return block;
    } catch (...) {
        locks_.unlock(lockslot::kMemo);
        throw;
    }
}

std::string MemoFile::read(std::uint32_t block, Type* type) const {
    if (type)
        *type = kText;
    if (block == 0)
        return {};
    const std::uint64_t at = std::uint64_t(block) * blockSize_;
    char head[8];
    file_.readExact(head, sizeof head, at);
    const std::uint32_t length = bytes::GetBE32(&head[4]);
    if (at + 8 + length > file_.size())
        throw Error(kErrMemo, "memo block " + std::to_string(block) + " of \"" + file_.path() + "\" runs past the end");
    std::string data(length, '\0');
    file_.readExact(data.data(), length, at + 8);
    if (type)
        *type = static_cast<Type>(bytes::GetBE32(&head[0]));
    return data;
}

} // namespace xb
