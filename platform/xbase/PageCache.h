#pragma once
// Index pages shared by every connection of the process, keyed by the file's
// identity and the page number. A file's pages are valid for one generation of
// that file: when another writer moves the generation, they are dropped.

#include "platform/xbase/BTreeNode.h"
#include "platform/xbase/File.h"

#include <cstdint>
#include <list>
#include <map>
#include <memory>
#include <mutex>

namespace xb {

class PageCache {
public:
    static PageCache& Instance();

    void setBudget(std::size_t bytes);
    std::size_t budget() const;
    std::size_t size() const;

    std::shared_ptr<const BTreeNode> find(const FileId& file, std::uint64_t generation, std::uint32_t page);
    void put(const FileId& file, std::uint64_t generation, std::uint32_t page, std::shared_ptr<const BTreeNode> node);
    // Moves the pages a writer knows to be current to its new generation.
    void retag(const FileId& file, std::uint64_t from, std::uint64_t to);
    void dropFile(const FileId& file);

private:
    struct Key {
        dev_t dev;
        ino_t ino;
        std::uint32_t page;
        auto operator<=>(const Key&) const = default;
    };
    struct Slot {
        std::shared_ptr<const BTreeNode> node;
        std::list<Key>::iterator lru;
    };

    void evict();
    void dropPages(const FileId& file);

    mutable std::mutex mutex_;
    std::size_t budget_ = 128u << 20;
    std::map<Key, Slot> slots_;
    std::list<Key> lru_;   // most recent first
    std::map<std::pair<dev_t, ino_t>, std::uint64_t> generations_;
};

} // namespace xb
