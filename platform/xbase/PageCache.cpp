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
    return slots_.size() * kPageSize;
}

std::shared_ptr<const BTreeNode> PageCache::find(const FileId& file, std::uint64_t generation, std::uint32_t page) {
    std::lock_guard lock(mutex_);
    const auto gen = generations_.find({file.dev, file.ino});
    if (gen == generations_.end() || gen->second != generation)
        return nullptr;
    const auto it = slots_.find({file.dev, file.ino, page});
    if (it == slots_.end())
        return nullptr;
    lru_.splice(lru_.begin(), lru_, it->second.lru);
    return it->second.node;
}

void PageCache::put(const FileId& file, std::uint64_t generation, std::uint32_t page,
                    std::shared_ptr<const BTreeNode> node) {
    std::lock_guard lock(mutex_);
    // The caller read this generation from the file under its lock, so older pages are stale.
    auto& gen = generations_[{file.dev, file.ino}];
    if (gen != generation) {
        dropPages(file);
        gen = generation;
    }
    const Key key{file.dev, file.ino, page};
    auto it = slots_.find(key);
    if (it != slots_.end()) {
        it->second.node = std::move(node);
        lru_.splice(lru_.begin(), lru_, it->second.lru);
    } else {
        lru_.push_front(key);
        slots_.emplace(key, Slot{std::move(node), lru_.begin()});
        evict();
    }
}

void PageCache::retag(const FileId& file, std::uint64_t from, std::uint64_t to) {
    std::lock_guard lock(mutex_);
    auto& gen = generations_[{file.dev, file.ino}];
    if (gen == from)
        gen = to;
}

void PageCache::dropFile(const FileId& file) {
    std::lock_guard lock(mutex_);
    dropPages(file);
    generations_.erase({file.dev, file.ino});
}

void PageCache::dropPages(const FileId& file) {
    for (auto it = slots_.lower_bound({file.dev, file.ino, 0});
         it != slots_.end() && it->first.dev == file.dev && it->first.ino == file.ino;) {
        lru_.erase(it->second.lru);
        it = slots_.erase(it);
    }
}

void PageCache::evict() {
    while (!lru_.empty() && slots_.size() * kPageSize > budget_) {
        slots_.erase(lru_.back());
        lru_.pop_back();
    }
}

} // namespace xb
