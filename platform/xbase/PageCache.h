#pragma once
// Index pages shared by every connection of the process, keyed by the file's
// identity and the page number. A file's pages are valid for one generation of
// that file: when another writer moves the generation, they are dropped.

#include "platform/xbase/BTreeNode.h"
#include "platform/xbase/File.h"

#include <cstdint>
#include <functional>
#include <list>
#include <memory>
#include <mutex>
#include <unordered_map>

namespace xb {

class PageCache {
public:
    static constexpr std::size_t kDefaultBudget = 128u << 20;

    static PageCache& Instance();

    void setBudget(std::size_t bytes);
    std::size_t budget() const;
    std::size_t size() const;

    std::shared_ptr<const BTreeNode> find(const FileId& file, std::uint64_t generation, std::uint32_t page);
    void put(const FileId& file, std::uint64_t generation, std::uint32_t page, std::shared_ptr<const BTreeNode> node);
    // Hands a page over to a writer that changes it in place: only when no one
    // but the cache holds it, so no reader sees it change. Null otherwise.
    std::shared_ptr<BTreeNode> take(const FileId& file, std::uint64_t generation, std::uint32_t page);
    // Moves the pages a writer knows to be current to its new generation.
    void retag(const FileId& file, std::uint64_t from, std::uint64_t to);
    void dropFile(const FileId& file);

private:
    struct FileKey {
        dev_t dev;
        ino_t ino;
        bool operator==(const FileKey&) const = default;
    };
    struct FileKeyHash {
        std::size_t operator()(const FileKey& k) const noexcept {
            return std::hash<std::uint64_t>()(static_cast<std::uint64_t>(k.ino) * 31 + static_cast<std::uint64_t>(k.dev));
        }
    };
    struct PageKey {
        FileKey file;
        std::uint32_t page;
    };
    struct Slot {
        std::shared_ptr<const BTreeNode> node;
        std::list<PageKey>::iterator lru;
    };
    // One file's pages, all of one generation.
    struct FilePages {
        std::uint64_t generation = 0;
        std::unordered_map<std::uint32_t, Slot> pages;
    };

    void evict();
    void dropPages(FilePages& file);

    mutable std::mutex mutex_;
    std::size_t budget_ = kDefaultBudget;
    std::size_t count_ = 0;
    std::unordered_map<FileKey, FilePages, FileKeyHash> files_;
    std::list<PageKey> lru_;   // most recent first
};

} // namespace xb
