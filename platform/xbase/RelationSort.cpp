#include "platform/xbase/RelationSort.h"

#include "platform/xbase/TempFolder.h"

#include <algorithm>
#include <cstring>
#include <numeric>
#include <queue>

namespace xb {

namespace {

constexpr std::size_t kIoChunk = 256 * 1024;
// Runs kept apart at most: beyond it they are merged into one, so a sort of any
// size keeps few files open.
constexpr std::size_t kMaxRuns = 64;

// Appends to a file through a buffer, so a run costs few system calls.
class ChunkWriter {
public:
    explicit ChunkWriter(File& file) : file_(file) {}
    void put(const void* data, std::size_t size) {
        buffer_.append(static_cast<const char*>(data), size);
        if (buffer_.size() >= kIoChunk)
            flush();
    }
    void flush() {
        file_.writeExact(buffer_.data(), buffer_.size(), written_);
        written_ += buffer_.size();
        buffer_.clear();
    }
    std::uint64_t written() const { return written_ + buffer_.size(); }

private:
    File& file_;
    std::string buffer_;
    std::uint64_t written_ = 0;
};

void PutRow(ChunkWriter& out, const std::string& key, const std::uint32_t* recnos, std::size_t width) {
    const auto length = static_cast<std::uint32_t>(key.size());
    out.put(&length, sizeof length);
    out.put(key.data(), length);
    out.put(recnos, width * sizeof(std::uint32_t));
}

// Reads one sorted run back row by row.
class RunReader {
public:
    RunReader(const File& file, std::uint64_t bytes, std::size_t width)
        : file_(file), bytes_(bytes), recnos_(width) {}

    bool next() {
        if (offset_ >= bytes_)
            return false;
        std::uint32_t length;
        take(&length, sizeof length);
        key_.resize(length);
        take(key_.data(), length);
        take(recnos_.data(), recnos_.size() * sizeof(std::uint32_t));
        return true;
    }
    const std::string& key() const { return key_; }
    const std::vector<std::uint32_t>& recnos() const { return recnos_; }

private:
    void take(void* out, std::size_t size) {
        char* to = static_cast<char*>(out);
        while (size > 0) {
            if (at_ == buffer_.size()) {
                buffer_.resize(static_cast<std::size_t>(std::min<std::uint64_t>(kIoChunk, bytes_ - fileAt_)));
                file_.readExact(buffer_.data(), buffer_.size(), fileAt_);
                fileAt_ += buffer_.size();
                at_ = 0;
            }
            const std::size_t n = std::min(size, buffer_.size() - at_);
            std::memcpy(to, buffer_.data() + at_, n);
            at_ += n;
            to += n;
            size -= n;
            offset_ += n;
        }
    }

    const File& file_;
    std::uint64_t bytes_;
    std::uint64_t offset_ = 0;
    std::uint64_t fileAt_ = 0;
    std::string buffer_;
    std::size_t at_ = 0;
    std::string key_;
    std::vector<std::uint32_t> recnos_;
};

} // namespace

RelationSort::RelationSort(std::size_t width, std::size_t memoryRows)
    : width_(width), memoryRows_(std::max<std::size_t>(memoryRows, 1)) {}

int RelationSort::CompareKeys(std::string_view a, std::string_view b) {
    const std::size_t common = std::min(a.size(), b.size());
    if (const int c = std::memcmp(a.data(), b.data(), common))
        return c < 0 ? -1 : 1;
    // The shorter key goes on with blanks.
    const std::string_view rest = a.size() > b.size() ? a.substr(common) : b.substr(common);
    const int longer = a.size() > b.size() ? 1 : -1;
    for (const char ch : rest)
        if (ch != ' ')
            return static_cast<unsigned char>(ch) > ' ' ? longer : -longer;
    return 0;
}

void RelationSort::add(std::string key, const std::uint32_t* recnos) {
    keys_.push_back(std::move(key));
    recnos_.insert(recnos_.end(), recnos, recnos + width_);
    ++count_;
    if (keys_.size() >= memoryRows_)
        spill();
}

std::vector<std::size_t> RelationSort::sortedBuffer() const {
    std::vector<std::size_t> order(keys_.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(),
                     [&](std::size_t a, std::size_t b) { return CompareKeys(keys_[a], keys_[b]) < 0; });
    return order;
}

void RelationSort::spill() {
    Run run{File::CreateAnonymous(PrivateTempFolder())};
    ChunkWriter out(run.file);
    for (const std::size_t i : sortedBuffer())
        PutRow(out, keys_[i], &recnos_[i * width_], width_);
    out.flush();
    run.bytes = out.written();
    runs_.push_back(std::move(run));
    keys_.clear();
    recnos_.clear();
    if (runs_.size() >= kMaxRuns)
        mergeIntoOneRun();
}

void RelationSort::mergeIntoOneRun() {
    Run merged{File::CreateAnonymous(PrivateTempFolder())};
    ChunkWriter out(merged.file);
    mergeRuns([&](const std::string& key, const std::uint32_t* recnos) { PutRow(out, key, recnos, width_); });
    out.flush();
    merged.bytes = out.written();
    runs_.push_back(std::move(merged));
}

void RelationSort::finish() {
    if (runs_.empty()) {
        order_ = sortedBuffer();
        return;
    }
    if (!keys_.empty())
        spill();
    merge();
}

void RelationSort::drain(const Visitor& visit) {
    if (runs_.empty()) {
        for (const std::size_t i : sortedBuffer())
            visit(keys_[i], &recnos_[i * width_]);
    } else {
        if (!keys_.empty())
            spill();
        mergeRuns(visit);
    }
    keys_.clear();
    recnos_.clear();
}

void RelationSort::merge() {
    result_ = File::CreateAnonymous(PrivateTempFolder());
    ChunkWriter out(result_);
    mergeRuns([&](const std::string&, const std::uint32_t* recnos) { out.put(recnos, width_ * sizeof(std::uint32_t)); });
    out.flush();
}

void RelationSort::mergeRuns(const Visitor& visit) {
    std::vector<RunReader> readers;
    readers.reserve(runs_.size());
    for (const Run& run : runs_)
        readers.emplace_back(run.file, run.bytes, width_);
    // Equal keys leave the earlier run first, so the merge keeps the order of adding.
    const auto later = [&](std::size_t a, std::size_t b) {
        const int c = CompareKeys(readers[a].key(), readers[b].key());
        return c != 0 ? c > 0 : a > b;
    };
    std::priority_queue<std::size_t, std::vector<std::size_t>, decltype(later)> heads(later);
    for (std::size_t i = 0; i < readers.size(); ++i)
        if (readers[i].next())
            heads.push(i);
    while (!heads.empty()) {
        const std::size_t i = heads.top();
        heads.pop();
        visit(readers[i].key(), readers[i].recnos().data());
        if (readers[i].next())
            heads.push(i);
    }
    runs_.clear();
}

void RelationSort::row(std::size_t index, std::uint32_t* recnos) const {
    if (result_.isOpen()) {
        result_.readExact(recnos, width_ * sizeof(std::uint32_t), std::uint64_t(index) * width_ * sizeof(std::uint32_t));
        return;
    }
    std::copy_n(&recnos_[order_[index] * width_], width_, recnos);
}

} // namespace xb
