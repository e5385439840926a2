#include "platform/xbase/PageCache.h"

namespace xb {

PageCache& PageCache::Instance() {
    static PageCache cache;
    return cache;
}

void PageCache::setBudget(std::size_t bytes) {
    std::lock_guard lock(mutex_);
    budget_ = bytes;
    evict();
}

std::size_t PageCache::budget() const {
    std::lock_guard lock(mutex_);
    return budget_;
}

std::size_t PageCache::size() const {
    std::lock_guard lock(mutex_);
    return count_ * kPageSize;
}

std::shared_ptr<const BTreeNode> PageCache::find(const FileId& file, std::uint64_t generation, std::uint32_t page) {
    std::lock_guard lock(mutex_);
    const auto f = files_.find({file.dev, file.ino});
    if (f == files_.end() || f->second.generation != generation)
        return nullptr;
    const auto it = f->second.pages.find(page);
    if (it == f->second.pages.end())
        return nullptr;
    lru_.splice(lru_.begin(), lru_, it->second.lru);
    return it->second.node;
}

void PageCache::put(const FileId& file, std::uint64_t generation, std::uint32_t page,
                    std::shared_ptr<const BTreeNode> node) {
    std::lock_guard lock(mutex_);
    const FileKey key{file.dev, file.ino};
    FilePages& pages = files_[key];
    // The caller read this generation from the file under its lock, so older pages are stale.
    if (pages.generation != generation) {
        dropPages(pages);
        pages.generation = generation;
    }
    auto [it, added] = pages.pages.try_emplace(page);
    it->second.node = std::move(node);
    if (!added) {
        lru_.splice(lru_.begin(), lru_, it->second.lru);
        return;
    }
    lru_.push_front({key, page});
    it->second.lru = lru_.begin();
    ++count_;
    evict();
}

std::shared_ptr<BTreeNode> PageCache::take(const FileId& file, std::uint64_t generation, std::uint32_t page) {
    std::lock_guard lock(mutex_);
    const auto f = files_.find({file.dev, file.ino});
    if (f == files_.end() || f->second.generation != generation)
        return nullptr;
    const auto it = f->second.pages.find(page);
    // A holder other than the cache got the page through find(), under this mutex.
    if (it == f->second.pages.end() || it->second.node.use_count() != 1)
        return nullptr;
    // Pages are made writable and only shared as const, so the page may change again.
    auto node = std::const_pointer_cast<BTreeNode>(std::move(it->second.node));
    lru_.erase(it->second.lru);
    f->second.pages.erase(it);
    --count_;
    return node;
}

void PageCache::retag(const FileId& file, std::uint64_t from, std::uint64_t to) {
    std::lock_guard lock(mutex_);
    FilePages& pages = files_[{file.dev, file.ino}];
    if (pages.generation == from)
        pages.generation = to;
}

void PageCache::dropFile(const FileId& file) {
    std::lock_guard lock(mutex_);
    const auto f = files_.find({file.dev, file.ino});
    if (f == files_.end())
        return;
    dropPages(f->second);
    files_.erase(f);
}

void PageCache::dropPages(FilePages& file) {
    for (auto& [number, slot] : file.pages)
        lru_.erase(slot.lru);
    count_ -= file.pages.size();
    file.pages.clear();
}

void PageCache::evict() {
    while (!lru_.empty() && count_ * kPageSize > budget_) {
        const PageKey& oldest = lru_.back();
        files_[oldest.file].pages.erase(oldest.page);
        lru_.pop_back();
        --count_;
    }
}

} // namespace xb
