#include "catalogue/data/DataManager.h"
#include "catalogue/data/MetadataValue.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

TEST(MetadataValueTest, ANewValueBelongsToNoFieldAndHoldsNoText)
{
    const MetadataValue value;
    EXPECT_EQ(value.GetFieldNumber(), 0);
    CString text = u"left over";
    value.GetDisplayString(text);
    EXPECT_TRUE(text.IsEmpty());
    MetadataTextA record{"left over", MetadataTextA::kText};
    value.GetTextA(record);
    EXPECT_EQ(record.type, MetadataTextA::kNone);
    EXPECT_EQ(record.text, nullptr);
}

TEST(MetadataValueTest, SetStringBindsTheFieldAndGivesTheTextInBothForms)
{
    MetadataValue value;
    value.SetString(MetadataFieldDef{497}, u"Z\u00fcrich");
    EXPECT_EQ(value.GetFieldNumber(), 497);
    CString text;
    value.GetDisplayString(text);
    EXPECT_EQ(text, u"Z\u00fcrich");
    MetadataTextA record;
    value.GetTextA(record);
    EXPECT_EQ(record.type, MetadataTextA::kText);
    ASSERT_NE(record.text, nullptr);
    EXPECT_STREQ(record.text, "Z\xc3\xbcrich");

    value.SetString(MetadataFieldDef{141}, u"N");
    value.GetTextA(record);
    EXPECT_EQ(value.GetFieldNumber(), 141);
    EXPECT_STREQ(record.text, "N") << "the 8-bit text follows a new text";
}

TEST(MetadataValueTest, AnEmptyTextIsStillAText)
{
    MetadataValue value;
    value.SetString(MetadataFieldDef{143}, u"");
    MetadataTextA record;
    value.GetTextA(record);
    EXPECT_EQ(record.type, MetadataTextA::kText);
    ASSERT_NE(record.text, nullptr);
    EXPECT_EQ(std::strlen(record.text), 0u);
}

TEST(MetadataFieldDefsTest, FieldsAreFoundByNumberAndDefinedOnce)
{
    CDataManager manager;
    CMetadataFieldDefs& defs = manager.GetMetadataFieldDefs();
    EXPECT_TRUE(defs.Add(MetadataFieldDef{499}));
    EXPECT_TRUE(defs.Add(MetadataFieldDef{141}));
    EXPECT_FALSE(defs.Add(MetadataFieldDef{499}));

    const CDataManager& reader = manager;
    const MetadataFieldDef* found = reader.GetMetadataFieldDefs().Find(499);
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->number, 499);
    EXPECT_EQ(reader.GetMetadataFieldDefs().Find(500), nullptr);
}

} // namespace
