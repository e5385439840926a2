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

constexpr std::size_t kFillFactorPercent = 90;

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

int BTree::insert(const std::string& key, std::uint32_t recno) {
    if (tag().root == 0) {
        const std::uint32_t page = file_.allocatePage();
        BTreeNode& leaf = file_.fresh(page, tag());
        leaf.entries.push_back({key, recno, 0});
        leaf.recount(trimBlanks());
        file_.setRoot(tag_, page);
        return kSuccess;
    }
    if (tag().unique) {
        const Cursor c = seek(key);
        if (c.valid && c.entry.key == key)
            return c.entry.recno == recno ? kSuccess : kUnique;
    }
    const std::vector<std::uint32_t> path = pathTo(key, recno);
    const auto seen = load(path.back());
    const std::size_t at = LowerBound(*seen, key, recno);
    if (at < seen->entries.size() && seen->entries[at].key == key && seen->entries[at].recno == recno)
        return kSuccess;
    BTreeNode& leaf = modify(path.back());
    const auto added = leaf.entries.insert(leaf.entries.begin() + static_cast<std::ptrdiff_t>(at), {key, recno, 0});
    leaf.encodedBytes += BTreeNode::EntryBytes(*added, true, trimBlanks());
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
    const std::size_t half = node.entries.size() / 2;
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
    const auto pos = std::find_if(parent.entries.begin(), parent.entries.end(),
                                  [&](const IndexEntry& e) { return e.child == page; });
    parent.encodedBytes += BTreeNode::EntryBytes(separator, false, trimBlanks());
    parent.entries.insert(pos + 1, std::move(separator));
    splitIfFull(path, level - 1);
}

bool BTree::erase(const std::string& key, std::uint32_t recno) {
    if (tag().root == 0)
        return false;
    const std::vector<std::uint32_t> path = pathTo(key, recno);
    const auto seen = load(path.back());
    const std::size_t at = LowerBound(*seen, key, recno);
    if (at >= seen->entries.size() || seen->entries[at].key != key || seen->entries[at].recno != recno)
        return false;
    // Emptied leaves stay in the chain; walks step over them and a rebuild drops them.
    BTreeNode& leaf = modify(path.back());
    leaf.encodedBytes -= BTreeNode::EntryBytes(leaf.entries[at], true, trimBlanks());
    leaf.entries.erase(leaf.entries.begin() + static_cast<std::ptrdiff_t>(at));
    return true;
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
    file_.setRoot(tag_, sorted.empty() ? 0 : buildLevel(sorted, true));
}

// Packs `entries` into pages of one level, then builds the level above from
// each page's first entry, until one page remains.
std::uint32_t BTree::buildLevel(std::vector<IndexEntry> entries, bool leaf) {
    const bool trim = trimBlanks();
    std::vector<IndexEntry> above;
    std::vector<std::pair<std::uint32_t, BTreeNode>> pages;
    BTreeNode current;
    current.leaf = leaf;
    for (auto& e : entries) {
        current.encodedBytes += BTreeNode::EntryBytes(e, leaf, trim);
        current.entries.push_back(std::move(e));
        if (current.encodedBytes > kPageSize * kFillFactorPercent / 100 && current.entries.size() > 1) {
            pages.emplace_back(file_.allocatePage(), std::move(current));
            current = {};
            current.leaf = leaf;
        }
    }
    if (!current.entries.empty())
        pages.emplace_back(file_.allocatePage(), std::move(current));
    for (std::size_t i = 0; i < pages.size(); ++i) {
        auto& [page, node] = pages[i];
        if (leaf) {
            node.prev = i > 0 ? pages[i - 1].first : 0;
            node.next = i + 1 < pages.size() ? pages[i + 1].first : 0;
        }
        above.push_back({node.entries.front().key, node.entries.front().recno, page});
        file_.fresh(page, tag()) = std::move(node);
    }
    if (above.size() == 1)
        return above.front().child;
    return buildLevel(std::move(above), false);
}

} // namespace xb
