#include "catalogue/fields/MetadataFieldTable.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>

namespace {

constexpr DWORD kExif = 0x1;
constexpr DWORD kIptc = 0x2;
constexpr DWORD kCatalogue = 0x4;

class MetadataFieldTableTest : public testing::Test {
protected:
    // The data layer's field array: slot 3 is empty.
    MetadataFieldDef m_width{.number = 40, .flags = kExif, .key = 1000};
    MetadataFieldDef m_caption{.number = 482, .flags = kIptc | kCatalogue, .key = 2000};
    MetadataFieldDef m_height{.number = 41, .flags = kExif, .key = 3000};
    MetadataFieldDef m_widthAgain{.number = 40, .flags = kCatalogue, .key = 4000};
    std::array<const MetadataFieldDef*, 5> m_fields{&m_width, &m_caption, &m_height, nullptr, &m_widthAgain};
};

TEST_F(MetadataFieldTableTest, KeepsTheDefinitionsFieldsThatPassTheMask)
{
    const int indexes[] = {2, 1, 0, 3, 9, -1};
    const MetadataFieldGroupDefn definition{indexes, u"Image"};
    struct Case {
        DWORD mask;
        std::vector<const MetadataFieldDef*> expected;
    };
    for (const Case& c : {Case{kIptc, {&m_caption}}, Case{0, {&m_height, &m_caption, &m_width}},
                          Case{kExif, {&m_height, &m_width}}, Case{0x80, {}}}) {
        const MetadataFieldTable table(&definition, 7, m_fields, c.mask);
        EXPECT_EQ(std::vector<const MetadataFieldDef*>(table.begin(), table.end()), c.expected) << c.mask;
        int groupId = 0;
        table.GetGroupID(&groupId);
        EXPECT_EQ(groupId, 7);
        CString name;
        table.GetGroupName(name);
        EXPECT_EQ(name, CString(u"Image"));
    }
}

TEST_F(MetadataFieldTableTest, WithoutADefinitionTheTableIsEmptyAndUnnamed)
{
    const MetadataFieldTable table(nullptr, 7, m_fields, 0);
    EXPECT_EQ(table.GetCount(), 0);
    int groupId = -1;
    table.GetGroupID(&groupId);
    EXPECT_EQ(groupId, 0);
    CString name = u"x";
    table.GetGroupName(name);
    EXPECT_TRUE(name.IsEmpty());
}

TEST_F(MetadataFieldTableTest, FindsTheFirstFieldByTagOrKeyAndLeavesTheFieldsAlone)
{
    const int indexes[] = {0, 1, 4};
    const MetadataFieldGroupDefn definition{indexes, u"All"};
    auto table = std::make_unique<MetadataFieldTable>(&definition, 1, m_fields, 0);
    EXPECT_FALSE(table->IsOwner());
    EXPECT_EQ(table->FindByTagID(40), &m_width);
    EXPECT_EQ(table->FindByTagID(41), nullptr);
    EXPECT_EQ(table->FindByKey(4000), &m_widthAgain);
    EXPECT_EQ(table->FindByKey(3000), nullptr);
    table.reset();
    EXPECT_EQ(m_widthAgain.key, 4000) << "the descriptions outlive the table";
}

} // namespace
