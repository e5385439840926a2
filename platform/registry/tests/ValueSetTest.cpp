#include "platform/registry/ValueSet.h"

#include <gtest/gtest.h>

namespace {

using reg::ValueSet;

ValueSet Sample()
{
    ValueSet set;
    const BYTE dword[] = {1, 2, 3, 4};
    const BYTE text[] = {'h', 0, 'i', 0, 0, 0};
    set.Set(u"Count", 4, dword, sizeof dword);
    set.Set(u"", 1, text, sizeof text);
    set.Set(u"Empty", 3, nullptr, 0);
    set.Set(u"N\u00e4me", 11, dword, sizeof dword);
    return set;
}

TEST(RegistryValueSet, EncodesAndDecodesEveryField)
{
    const ValueSet original = Sample();
    const std::vector<BYTE> bytes = original.Encode();
    const std::optional<ValueSet> decoded = ValueSet::Decode(bytes.data(), bytes.size());
    ASSERT_TRUE(decoded);
    ASSERT_EQ(decoded->Values().size(), original.Values().size());
    for (std::size_t i = 0; i < original.Values().size(); ++i) {
        EXPECT_EQ(decoded->Values()[i].name, original.Values()[i].name);
        EXPECT_EQ(decoded->Values()[i].type, original.Values()[i].type);
        EXPECT_EQ(decoded->Values()[i].data, original.Values()[i].data);
    }
}

TEST(RegistryValueSet, RejectsEveryTruncationAndEveryFlippedByte)
{
    const std::vector<BYTE> bytes = Sample().Encode();
    for (std::size_t size = 0; size < bytes.size(); ++size)
        EXPECT_FALSE(ValueSet::Decode(bytes.data(), size)) << "cut at " << size;
    for (std::size_t at = 0; at < bytes.size(); ++at) {
        for (const BYTE flip : {BYTE(0x01), BYTE(0x80)}) {
            std::vector<BYTE> damaged = bytes;
            damaged[at] ^= flip;
            EXPECT_FALSE(ValueSet::Decode(damaged.data(), damaged.size())) << "byte " << at;
        }
    }
    std::vector<BYTE> longer = bytes;
    longer.push_back(0);
    EXPECT_FALSE(ValueSet::Decode(longer.data(), longer.size()));
}

TEST(RegistryValueSet, FindsNamesWhateverTheirCaseAndKeepsTheFirstSpelling)
{
    ValueSet set = Sample();
    const BYTE replaced[] = {9};
    set.Set(u"COUNT", 3, replaced, 1);
    ASSERT_EQ(set.Values().size(), 4u);
    EXPECT_EQ(set.Values()[0].name, u"Count");  // same place, same spelling
    EXPECT_EQ(set.Find(u"count")->data, std::vector<BYTE>{9});
    EXPECT_NE(set.Find(u"N\u00c4ME"), nullptr);
    EXPECT_TRUE(set.Remove(u"n\u00c4me"));
    EXPECT_FALSE(set.Remove(u"n\u00e4me"));
    EXPECT_EQ(set.Find(u"Missing"), nullptr);
}

} // namespace
