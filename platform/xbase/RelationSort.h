#pragma once
// Orders the composite rows of a relation by a sort key. Rows stay in memory up
// to a limit; beyond it sorted runs go to temporary files in the engine's
// private folder and are merged into one file of rows read back by position.
// Rows with equal keys keep the order in which they were added. A bulk index
// build orders its (key, record) entries with it too, taking them by drain().

#include "platform/xbase/File.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace xb {

class RelationSort {
public:
    static constexpr std::size_t kDefaultMemoryRows = 200'000;

    // `width`: record numbers per row (the master and each slave).
    explicit RelationSort(std::size_t width, std::size_t memoryRows = kDefaultMemoryRows);

    void add(std::string key, const std::uint32_t* recnos);
    // Sorts; no adds after it.
    void finish();
    std::size_t size() const noexcept { return count_; }
    bool external() const noexcept { return result_.isOpen(); }
    void row(std::size_t index, std::uint32_t* recnos) const;

    using Visitor = std::function<void(const std::string& key, const std::uint32_t* recnos)>;
    // Instead of finish(): hands every row with its key to `visit` in order,
    // merging spilled runs on the way instead of into a result file.
    void drain(const Visitor& visit);

    // Keys order as blank-padded bytes, as character values compare; keys of
    // the other types have one length, so this is a plain byte order for them.
    static int CompareKeys(std::string_view a, std::string_view b);

private:
    struct Run {
        File file;
        std::uint64_t bytes = 0;
    };
    void spill();
    void mergeIntoOneRun();
    void merge();
    void mergeRuns(const Visitor& visit);
    std::vector<std::size_t> sortedBuffer() const;

    std::size_t width_;
    std::size_t memoryRows_;
    std::vector<std::string> keys_;
    std::vector<std::uint32_t> recnos_;   // width_ per buffered row
    std::vector<std::size_t> order_;      // in-memory result
    std::vector<Run> runs_;
    File result_;
    std::size_t count_ = 0;
};

} // namespace xb
