#include "platform/xbase/BTree.h"

#include "platform/xbase/Errors.h"
#include "platform/xbase/IndexFile.h"

#include <algorithm>

namespace xb {

namespace {

// The child of an inner page that holds (key, recno): the last whose lower bound
// is not above it.
std::size_t ChildSlot(const BTreeNode& node, const std::string& key, std::uint32_t recno) {
    const auto above = std::upper_bound(node.entries.begin() + 1, node.entries.end(), 0,
                                        [&](int, const IndexEntry& e) { return CompareEntry(key, recno, e) < 0; });
    return static_cast<std::size_t>(above - node.entries.begin()) - 1;
}

std::size_t LowerBound(const BTreeNode& node, const std::string& key, std::uint32_t recno) {
    const auto it = std::lower_bound(node.entries.begin(), node.entries.end(), 0,
                                     [&](const IndexEntry& e, int) { return CompareEntry(key, recno, e) > 0; });
    return static_cast<std::size_t>(it - node.entries.begin());
}

// The slot of `child` among the entries of an inner page.
std::size_t SlotOf(const BTreeNode& node, std::uint32_t child) {
    const auto pos = std::find_if(node.entries.begin(), node.entries.end(),
                                  [&](const IndexEntry& e) { return e.child == child; });
    if (pos == node.entries.end())
        throw Error(kErrIndex, "an index page is missing from its parent");
    return static_cast<std::size_t>(pos - node.entries.begin());
}

// A page a delete leaves below a third full is joined with a sibling: merged
// when the two then fill at most three quarters of a page, so that the next
// inserts do not split it at once; else evened out, which leaves both above a third.
constexpr std::size_t kJoinBelow = kPageSize / 3;
constexpr std::size_t kMergeUpTo = kPageSize * 3 / 4;

constexpr std::size_t kFillFactorPercent = 90;
// A bulk build writes its pages out this often, so they do not pile up in memory.
constexpr std::size_t kBuildPagesPerWrite = 256;

} // namespace

BTree::BTree(IndexFile& file, std::size_t tag) : file_(file), tag_(tag) {}

const TagDef& BTree::tag() const { return file_.tags()[tag_]; }

std::shared_ptr<const BTreeNode> BTree::load(std::uint32_t page) { return file_.page(page, tag()); }

BTreeNode& BTree::modify(std::uint32_t page) { return file_.modify(page, tag()); }

bool BTree::trimBlanks() const { return tag().spec.type == KeySpec::Type::Char; }

std::vector<std::uint32_t> BTree::pathTo(const std::string& key, std::uint32_t recno) {
    std::vector<std::uint32_t> path{tag().root};
    for (auto node = load(path.back()); !node->leaf; node = load(path.back())) {
        if (node->entries.empty())
            throw Error(kErrIndex, "an inner index page is empty");
        path.push_back(node->entries[ChildSlot(*node, key, recno)].child);
        if (path.size() > 64)
            throw Error(kErrIndex, "an index tree loops");
    }
    return path;
}

std::pair<std::size_t, bool> BTree::find(std::uint32_t leaf, const std::string& key, std::uint32_t recno) {
    const auto node = load(leaf);
    const std::size_t at = LowerBound(*node, key, recno);
    return {at, at < node->entries.size() && node->entries[at].key == key && node->entries[at].recno == recno};
}

int BTree::insert(const std::string& key, std::uint32_t recno, const std::string& payload) {
    if (payload.size() != tag().payloadLength())
        throw Error(kErrInternal, "an entry of tag " + tag().name + " comes with a payload of the wrong length");
    if (tag().root == 0) {
        const std::uint32_t page = file_.allocatePage();
        BTreeNode& leaf = file_.fresh(page, tag());
        leaf.insertEntry(0, {key, recno, 0, payload}, trimBlanks());
        file_.setRoot(tag_, page);
        return kSuccess;
    }
    if (tag().unique) {
        const Cursor c = seek(key);
        if (c.valid && c.entry.key == key && c.entry.recno != recno)
            return kUnique;
    }
    const std::vector<std::uint32_t> path = pathTo(key, recno);
    const auto [at, present] = find(path.back(), key, recno);
    if (present && load(path.back())->entries[at].payload == payload)
        return kSuccess;
    BTreeNode& leaf = modify(path.back());
    if (present) {
        leaf.entries[at].payload = payload;   // one length per tag: the size stays
        return kSuccess;
    }
    leaf.insertEntry(at, {key, recno, 0, payload}, trimBlanks());
    splitIfFull(path, path.size() - 1);
    return kSuccess;
}

void BTree::splitIfFull(const std::vector<std::uint32_t>& path, std::size_t level) {
    const std::uint32_t page = path[level];
    BTreeNode& node = modify(page);
    if (node.encodedBytes <= kPageSize)
        return;
    const std::uint32_t rightPage = file_.allocatePage();
    BTreeNode& right = file_.fresh(rightPage, tag());
    right.leaf = node.leaf;
    const std::size_t half = node.splitPoint(trimBlanks());
    right.entries.assign(std::make_move_iterator(node.entries.begin() + static_cast<std::ptrdiff_t>(half)),
                         std::make_move_iterator(node.entries.end()));
    node.entries.resize(half);
    node.recount(trimBlanks());
    right.recount(trimBlanks());
    if (node.leaf) {
        right.next = node.next;
        right.prev = page;
        if (node.next)
            modify(node.next).prev = rightPage;
        node.next = rightPage;
    }
    IndexEntry separator{right.entries.front().key, right.entries.front().recno, rightPage};
    if (level == 0) {
        const std::uint32_t rootPage = file_.allocatePage();
        BTreeNode& root = file_.fresh(rootPage, tag());
        root.leaf = false;
        root.entries = {{node.entries.front().key, node.entries.front().recno, page}, std::move(separator)};
        root.recount(trimBlanks());
        file_.setRoot(tag_, rootPage);
        return;
    }
    BTreeNode& parent = modify(path[level - 1]);
    parent.insertEntry(SlotOf(parent, page) + 1, std::move(separator), trimBlanks());
    splitIfFull(path, level - 1);
}

bool BTree::erase(const std::string& key, std::uint32_t recno) {
    if (tag().root == 0)
        return false;
    const std::vector<std::uint32_t> path = pathTo(key, recno);
    const auto [at, present] = find(path.back(), key, recno);
    if (!present)
        return false;
    modify(path.back()).eraseEntry(at, trimBlanks());
    rebalance(path, path.size() - 1);
    return true;
}

// Freed pages go to the file's free list at once. A reader of this process
// that walks the previous generation takes its pages from the cache for that
// generation only, which the writer's flush moves on; so a page used again is
// never read as part of the old tree.
void BTree::rebalance(const std::vector<std::uint32_t>& path, std::size_t level) {
    if (level == 0) {
        shortenRoot();
        return;
    }
    const std::uint32_t parentPage = path[level - 1];
    std::uint32_t page = path[level];
    bool changed = false;
    while (load(page)->encodedBytes < kJoinBelow) {
        const auto parent = load(parentPage);
        const std::size_t slot = SlotOf(*parent, page);
        if (parent->entries.size() < 2) {
            if (!load(page)->entries.empty())
                break;   // no sibling to join; the parent's own join will bring one
            dropChild(modify(parentPage), slot);
            changed = true;
            break;
        }
        changed = true;
        const std::optional<std::uint32_t> merged = join(parentPage, slot);
        if (!merged)
            break;
        page = *merged;
    }
    if (!changed)
        return;
    if (load(parentPage)->encodedBytes > kPageSize)
        splitIfFull(path, level - 1);   // a longer separator came up
    else
        rebalance(path, level - 1);
}

std::optional<std::uint32_t> BTree::join(std::uint32_t parentPage, std::size_t slot) {
    BTreeNode& parent = modify(parentPage);
    const std::size_t right = std::max<std::size_t>(slot, 1);
    const std::uint32_t leftPage = parent.entries[right - 1].child;
    if (load(leftPage)->joinedBytes(*load(parent.entries[right].child), trimBlanks()) <= kMergeUpTo) {
        merge(parent, right);
        return leftPage;
    }
    even(parent, right);
    return std::nullopt;
}

// A page that is not its parent's first starts with its separator's entry:
// splits, bulk builds and evening out all make it so. Its entries can
// therefore move behind a left neighbour's as they are.
void BTree::merge(BTreeNode& parent, std::size_t right) {
    BTreeNode& l = modify(parent.entries[right - 1].child);
    BTreeNode& r = modify(parent.entries[right].child);
    l.entries.insert(l.entries.end(), std::make_move_iterator(r.entries.begin()),
                     std::make_move_iterator(r.entries.end()));
    l.recount(trimBlanks());
    r.entries.clear();
    dropChild(parent, right);
}

void BTree::even(BTreeNode& parent, std::size_t right) {
    IndexEntry& separator = parent.entries[right];
    BTreeNode& l = modify(parent.entries[right - 1].child);
    BTreeNode& r = modify(separator.child);
    const bool trim = trimBlanks();
    const bool toLeft = l.encodedBytes < r.encodedBytes;
    BTreeNode& from = toLeft ? r : l;
    std::size_t fromBytes = from.encodedBytes;
    std::size_t toBytes = (toLeft ? l : r).encodedBytes;
    std::size_t moved = 0;
    // Entries are weighed where they stand; one that moves may take a few bytes
    // more or less beside its new neighbours, which the recount below settles.
    for (; moved + 1 < from.entries.size(); ++moved) {
        const std::size_t bytes = from.entryBytes(toLeft ? moved : from.entries.size() - 1 - moved, trim);
        if (toBytes + bytes > fromBytes - bytes)
            break;
        toBytes += bytes;
        fromBytes -= bytes;
    }
    if (moved == 0)
        return;
    const auto count = static_cast<std::ptrdiff_t>(moved);
    if (toLeft) {
        l.entries.insert(l.entries.end(), std::make_move_iterator(r.entries.begin()),
                         std::make_move_iterator(r.entries.begin() + count));
        r.entries.erase(r.entries.begin(), r.entries.begin() + count);
    } else {
        r.entries.insert(r.entries.begin(), std::make_move_iterator(l.entries.end() - count),
                         std::make_move_iterator(l.entries.end()));
        l.entries.erase(l.entries.end() - count, l.entries.end());
    }
    l.recount(trim);
    r.recount(trim);
    parent.encodedBytes -= parent.entryBytes(right, trim);
    separator.key = r.entries.front().key;
    separator.recno = r.entries.front().recno;
    parent.encodedBytes += parent.entryBytes(right, trim);
}

void BTree::dropChild(BTreeNode& parent, std::size_t slot) {
    const std::uint32_t page = parent.entries[slot].child;
    const auto node = load(page);
    if (node->leaf) {
        if (node->prev)
            modify(node->prev).next = node->next;
        if (node->next)
            modify(node->next).prev = node->prev;
    }
    parent.eraseEntry(slot, trimBlanks());
    file_.freePage(page);
}

void BTree::shortenRoot() {
    while (tag().root != 0) {
        const std::uint32_t page = tag().root;
        const auto root = load(page);
        if (root->entries.size() > 1 || (root->leaf && !root->entries.empty()))
            return;
        file_.setRoot(tag_, root->entries.empty() ? 0 : root->entries.front().child);
        file_.freePage(page);
    }
}

BTree::Cursor BTree::at(std::uint32_t page, std::size_t index) {
    while (page != 0) {
        const auto node = load(page);
        if (index < node->entries.size())
            return {page, index, node->entries[index], true};
        page = node->next;
        index = 0;
    }
    return {};
}

BTree::Cursor BTree::first() {
    if (tag().root == 0)
        return {};
    std::uint32_t page = tag().root;
    for (auto node = load(page); !node->leaf; node = load(page))
        page = node->entries.front().child;
    return at(page, 0);
}

BTree::Cursor BTree::last() {
    if (tag().root == 0)
        return {};
    std::uint32_t page = tag().root;
    for (auto node = load(page); !node->leaf; node = load(page))
        page = node->entries.back().child;
    for (; page != 0; page = load(page)->prev) {
        const auto node = load(page);
        if (!node->entries.empty())
            return {page, node->entries.size() - 1, node->entries.back(), true};
    }
    return {};
}

BTree::Cursor BTree::seek(const std::string& key, std::uint32_t recno) {
    if (tag().root == 0)
        return {};
    const std::uint32_t leaf = pathTo(key, recno).back();
    return at(leaf, LowerBound(*load(leaf), key, recno));
}

bool BTree::next(Cursor& c) {
    if (!c.valid)
        return false;
    c = at(c.page, c.index + 1);
    return c.valid;
}

bool BTree::prev(Cursor& c) {
    if (!c.valid)
        return false;
    std::uint32_t page = c.page;
    std::size_t index = c.index;
    while (page != 0) {
        const auto node = load(page);
        if (index > 0 && index <= node->entries.size()) {
            c = {page, index - 1, node->entries[index - 1], true};
            return true;
        }
        page = node->prev;
        index = page ? load(page)->entries.size() : 0;
    }
    c = {};
    return false;
}

std::vector<IndexEntry> BTree::all() {
    std::vector<IndexEntry> out;
    for (Cursor c = first(); c.valid; next(c))
        out.push_back(c.entry);
    return out;
}

void BTree::build(const std::vector<IndexEntry>& sorted) {
    Builder builder(*this);
    for (const IndexEntry& e : sorted)
        builder.add(e);
    builder.finish();
}

BTree::Builder::Builder(BTree& tree, bool leaf) : tree_(tree), leaf_(leaf) {
    current_.leaf = leaf;
}

// A full page waits for the next entry: only then is its right neighbour known.
void BTree::Builder::add(IndexEntry entry) {
    if (full_) {
        const std::uint32_t next = tree_.file_.allocatePage();
        store(next);
        page_ = next;
    }
    if (page_ == 0)
        page_ = tree_.file_.allocatePage();
    current_.insertEntry(current_.entries.size(), std::move(entry), tree_.trimBlanks());
    full_ = current_.encodedBytes > kPageSize * kFillFactorPercent / 100 && current_.entries.size() > 1;
}

void BTree::Builder::store(std::uint32_t next) {
    if (leaf_) {
        current_.prev = previous_;
        current_.next = next;
    }
    above_.push_back({current_.entries.front().key, current_.entries.front().recno, page_});
    tree_.file_.fresh(page_, tree_.tag()) = std::move(current_);
    current_ = {};
    current_.leaf = leaf_;
    previous_ = page_;
    full_ = false;
    if (++stored_ % kBuildPagesPerWrite == 0)
        tree_.file_.commit();
}

std::uint32_t BTree::Builder::close() {
    if (!current_.entries.empty()) {
        evenWithPrevious();
        store(0);
    }
    if (above_.size() <= 1)
        return above_.empty() ? 0 : above_.front().child;
    Builder upper(tree_, false);
    for (IndexEntry& e : above_)
        upper.add(std::move(e));
    above_ = {};
    return upper.close();
}

// The last page of a level takes what the full ones left, which may be a few
// entries: it takes entries over from the page before until the two are even,
// so that no page but the root starts out under a third full.
void BTree::Builder::evenWithPrevious() {
    if (previous_ == 0 || current_.encodedBytes >= kJoinBelow)
        return;
    const bool trim = tree_.trimBlanks();
    BTreeNode& before = tree_.modify(previous_);
    while (before.entries.size() > 1) {
        const std::size_t bytes = before.entryBytes(before.entries.size() - 1, trim);
        if (current_.encodedBytes + bytes > before.encodedBytes - bytes)
            break;
        IndexEntry moved = before.entries.back();
        before.eraseEntry(before.entries.size() - 1, trim);
        current_.insertEntry(0, std::move(moved), trim);
    }
}

void BTree::Builder::finish() { tree_.file_.setRoot(tree_.tag_, close()); }

} // namespace xb
