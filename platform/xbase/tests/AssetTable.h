#pragma once
// The asset-shaped table the table tests share: an auto-ID, a folder, a name,
// a flag, a change stamp and a memo, with the tags the catalogue declares on it;
// the name tag carries the flag and the folder in its entries.

#include "platform/xbase/Errors.h"
#include "platform/xbase/Table.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace xbtest {

inline std::vector<xb::FieldInfo> AssetFields() {
    using xb::MakeField;
    return {MakeField("ASSET_ID", 'B', 8, 0, xb::fieldflag::kAutoId), MakeField("FOLDER_ID", 'B'),
            MakeField("NAME", 'C', 60), MakeField("TAGGED", 'I'),
            MakeField("TS", 'T', 8, 0, xb::fieldflag::kAutoStamp), MakeField("NOTES", 'M')};
}

inline const std::vector<xb::TagInfo> kAssetTags = {
    {"ID_TAG", "ASSET_ID", "", false},
    {"ID_ND_TAG", "ASSET_ID", ".NOT. DELETED()", false},
    {"NAME_TAG", "LEFT(UPPER(NAME), 60)", "", false, {"TAGGED", "FOLDER_ID"}},
    {"TAGGEDTAG", "TAGGED", "TAGGED > 0 .AND. .NOT. DELETED()", false},
};

inline void Add(xb::Table& t, std::int64_t folder, const std::string& name, int tagged = 0) {
    ASSERT_EQ(t.appendStart(), xb::kSuccess);
    t.setInt64("FOLDER_ID", folder);
    t.setText("NAME", name);
    t.setInt64("TAGGED", tagged);
    ASSERT_EQ(t.append(), xb::kSuccess);
}

// A character column without its blank padding.
inline std::string Trimmed(const std::string& text) { return text.substr(0, text.find_last_not_of(' ') + 1); }

// Record numbers in the tag's order.
inline std::vector<std::uint32_t> Walk(xb::Table& t, const std::string& tag) {
    std::vector<std::uint32_t> out;
    EXPECT_EQ(t.selectTag(tag), xb::kSuccess);
    for (int code = t.top(); code == xb::kSuccess && !t.eof(); code = t.skip())
        out.push_back(t.recno());
    return out;
}

using TagContents = std::vector<std::pair<std::string, std::vector<xb::IndexEntry>>>;

inline void ExpectSameTags(const TagContents& a, const TagContents& b) {
    ASSERT_EQ(a.size(), b.size());
    for (std::size_t i = 0; i < a.size(); ++i) {
        ASSERT_EQ(a[i].first, b[i].first);
        ASSERT_EQ(a[i].second.size(), b[i].second.size()) << a[i].first;
        for (std::size_t k = 0; k < a[i].second.size(); ++k)
            ASSERT_TRUE(a[i].second[k].key == b[i].second[k].key && a[i].second[k].recno == b[i].second[k].recno &&
                        a[i].second[k].payload == b[i].second[k].payload)
                << a[i].first << " entry " << k;
    }
}

// The tags as they are, and as a rebuild from the table makes them.
inline void ExpectTagsEqualARebuild(xb::Table& t) {
    const TagContents live = t.tagContents();
    ASSERT_EQ(t.reindex(), xb::kSuccess);
    ExpectSameTags(live, t.tagContents());
}

} // namespace xbtest
