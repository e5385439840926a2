// Every option group round-trips every value through the store, reads an
// unusable stored value as its default, and resets as its table says.

#include "app/options/COptions.h"
#include "app/options/OptionCodec.h"
#include "app/options/tests/OptionsTestKey.h"
#include "core/shell/ItemIdList.h"

#include <functional>
#include <memory>

using namespace optionstest;

namespace {

struct GroupCase {
    const char* name;
    std::function<std::unique_ptr<COptionsTemplate>()> make;
    // Makes changed values agree where one value depends on another.
    std::function<void(COptionsTemplate&)> agree = nullptr;
};

template <class Group>
GroupCase Case(const char* name, std::u16string keyPath = kKeyPath)
{
    return {name, [keyPath] { return std::make_unique<Group>(keyPath); }};
}

const GroupCase kGroups[] = {
    Case<CFileListOptions>("FileList"),
    Case<CFileListOptions>("RawProcessFileList", kKeyPath + u"\\RawProcess"),
    Case<CBurnBasketOptions>("BurnBasket", kKeyPath + u"\\BurnBasket"),
    Case<CViewerOptions>("Viewer"),
    Case<CEditModeOptions>("EditMode"),
    Case<CDevelopModeOptions>("DevelopMode"),
    Case<CGenericOptions>("Generic"),
    Case<CDisplayOptions>("Display"),
    Case<CFolderTreeOptions>("FolderTree"),
    {"CategoryTree", [] { return std::make_unique<CCategoryTreeOptions>(kKeyPath); },
     [](COptionsTemplate& group) {
         auto& tree = static_cast<CCategoryTreeOptions&>(group);
         tree.SetCommonlyUsedBytes(tree.Bytes(CCategoryTreeOptions::CommonlyUsedSizeBytes));
     }},
    Case<CCalendarViewOptions>("CalendarView"),
    Case<CMoveCopyOptions>("MoveCopy"),
    Case<CFileOperationOptions>("FileOperation"),
    Case<CBrowserOptions>("Browser"),
    Case<CThumbnailOptions>("Thumbnail"),
    Case<CScannerOptions>("Scanner"),
    Case<CSearchOptions>("Search"),
    Case<CAcquireOptions>("Acquire"),
    Case<CColorMgtOptions>("ColorMgt"),
    Case<CPropertiesOptions>("Properties"),
    Case<CCompareOptions>("Compare"),
    {"OnlineFileList",
     [] {
         return std::make_unique<COnlineFileListOptions>(kKeyPath,
                                                         RefCountPtr<CFileListOptions>(new CFileListOptions(kKeyPath)));
     }},
    {"OnlineThumbnail",
     [] {
         return std::make_unique<COnlineThumbnailOptions>(
             kKeyPath, RefCountPtr<CThumbnailOptions>(new CThumbnailOptions(kKeyPath)));
     }},
    Case<CMediaOptions>("Media"),
};

std::unique_ptr<COptionsTemplate> Loaded(const GroupCase& group)
{
    std::unique_ptr<COptionsTemplate> made = group.make();
    made->Load();
    return made;
}

// A value other than the default that the field accepts.
OptionValue Changed(const OptionField& field, const OptionValue& held)
{
    if (const int* number = std::get_if<int>(&held))
        return *number + 1 <= field.max ? *number + 1 : *number - 1;
    if (const OptionText* text = std::get_if<OptionText>(&held))
        return *text + u"/Änderung";
    if (std::holds_alternative<OptionTexts>(held))
        return OptionTexts{u"first", u"", u"third"};
    if (const double* real = std::get_if<double>(&held))
        return *real + 0.5 <= field.max ? *real + 0.5 : *real - 0.5;
    OptionBytes flipped = std::get<OptionBytes>(held);
    if (!flipped.empty())
        flipped.back() ^= 1;
    const PidlPtr list = PidlFromPath("/home/someone/Pictures");
    const OptionBytes candidates[] = {flipped, OptionBytes(list.get(), list.get() + PidlSize(list.get())),
                                      OptionBytes{1, 2, 3}};
    for (const OptionBytes& candidate : candidates)
        if (candidate != std::get<OptionBytes>(held) && (!field.accepts || field.accepts(candidate)))
            return candidate;
    ADD_FAILURE() << "no changed value for a block";
    return held;
}

// A stored value of a type the field never takes.
reg::RegValue WrongType(const OptionField& field)
{
    if (std::holds_alternative<int>(field.loadDefault))
        return EncodeOption(field.name, OptionText(u"1"));
    return EncodeOption(field.name, 1);
}

class OptionGroups : public OptionsTest, public ::testing::WithParamInterface<GroupCase> {};

TEST_P(OptionGroups, EveryValueRoundTripsThroughAFreshGroup)
{
    const std::unique_ptr<COptionsTemplate> group = Loaded(GetParam());
    const std::vector<OptionField>& fields = group->Fields();
    std::vector<OptionValue> changed;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        EXPECT_EQ(group->Value(i), HeldOption(fields[i], fields[i].loadDefault)) << "default of " << i;
        changed.push_back(Changed(fields[i], group->Value(i)));
        group->SetValue(i, changed.back());
    }
    if (GetParam().agree) {
        GetParam().agree(*group);
        for (std::size_t i = 0; i < fields.size(); ++i)
            changed[i] = group->Value(i);
    }
    ASSERT_TRUE(group->Save());

    const std::unique_ptr<COptionsTemplate> fresh = Loaded(GetParam());
    for (std::size_t i = 0; i < fields.size(); ++i) {
        const OptionValue expected = fields[i].written ? changed[i] : HeldOption(fields[i], fields[i].loadDefault);
        EXPECT_EQ(fresh->Value(i), expected) << "value " << i;
    }

    fresh->SetDefaults();
    for (std::size_t i = 0; i < fields.size(); ++i) {
        const OptionValue before = fields[i].written ? changed[i] : HeldOption(fields[i], fields[i].loadDefault);
        const OptionValue expected = fields[i].resetValue ? HeldOption(fields[i], *fields[i].resetValue) : before;
        EXPECT_EQ(fresh->Value(i), expected) << "reset of " << i;
    }
}

TEST_P(OptionGroups, StoredValuesOfTheWrongTypeReadAsDefaults)
{
    const std::unique_ptr<COptionsTemplate> group = GetParam().make();
    const std::vector<OptionField>& fields = group->Fields();
    const std::u16string subKey =
        group->GetKeyPath() == kKeyPath ? u"" : group->GetKeyPath().substr(kKeyPath.size() + 1);
    for (const OptionField& field : fields) {
        const std::u16string below =
            field.subKey == nullptr ? u"" : (subKey.empty() ? u"" : u"\\") + std::u16string(field.subKey);
        Store(WrongType(field), subKey + below);
    }
    group->Load();
    for (std::size_t i = 0; i < fields.size(); ++i)
        EXPECT_EQ(group->Value(i), HeldOption(fields[i], fields[i].loadDefault)) << "value " << i;
}

INSTANTIATE_TEST_SUITE_P(AllGroups, OptionGroups, ::testing::ValuesIn(kGroups),
                         [](const ::testing::TestParamInfo<GroupCase>& info) { return info.param.name; });

} // namespace
