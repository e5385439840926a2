// The container: groups made on first use, saving on request and on closing,
// what reaches the store and what does not.

#include "app/options/COptions.h"
#include "app/options/OptionCodec.h"
#include "app/options/tests/OptionsTestKey.h"

#include <cstring>

using namespace optionstest;

namespace {

using Ops = CFileOperationOptions;

template <class Group>
int ReadInt(const RefCountPtr<Group>& handle, std::size_t field)
{
    RefCountPtrLock<Group> lock(handle);
    return lock->Int(field);
}

template <class Group>
void WriteValue(const RefCountPtr<Group>& handle, std::size_t field, OptionValue value)
{
    RefCountPtrLock<Group> lock(handle);
    lock->SetValue(field, std::move(value));
}

class OptionsStore : public OptionsTest {};

TEST_F(OptionsStore, GroupsAreMadeOnFirstUseOnceAndShared)
{
    COptions options(kKeyPath);
    EXPECT_TRUE(options.SaveAll());
    EXPECT_FALSE(KeyExists(kKeyPath)) << "nothing made, nothing read or written";

    StoreDword(u"OpenMediaWithDefaultPlayer", 2);
    const RefCountPtr<CMediaOptions> first = options.GetMediaOptions();
    StoreDword(u"OpenMediaWithDefaultPlayer", 1);
    const RefCountPtr<CMediaOptions> second = options.GetMediaOptions();
    EXPECT_EQ(first.GetRep(), second.GetRep());
    EXPECT_EQ(ReadInt(second, CMediaOptions::OpenMediaWithDefaultPlayer), 2) << "loaded once, on first use";
    RefCountPtrLock<CMediaOptions> lock(first);
    EXPECT_FALSE(lock->OpensWithDefaultPlayer()) << "only exactly 1 is on";
}

TEST_F(OptionsStore, ClosingSavesOnlyWhatThisContainerChanged)
{
    auto stale = std::make_unique<COptions>(kKeyPath);
    WriteValue(stale->GetFileOperationOptions(), Ops::RenameSeparator, int(u'-'));
    {
        COptions fresh(kKeyPath);
        WriteValue(fresh.GetFileOperationOptions(), Ops::ConfirmDelete, 0);
    }
    ASSERT_TRUE(Stored(u"ConfirmDelete"));
    EXPECT_FALSE(Stored(u"RenameSeparator")) << "unchanged values are not written";
    stale.reset();
    EXPECT_EQ(DecodeOption(Field(u"", 1), *Stored(u"ConfirmDelete")), OptionValue(0))
        << "the stale container keeps its hands off a value it never changed";
    EXPECT_EQ(DecodeOption(Field(u"", 1), *Stored(u"RenameSeparator")), OptionValue(int(u'-')));
}

TEST_F(OptionsStore, HandlesKeepTheirGroupWhenTheContainerGoes)
{
    RefCountPtr<CFileOperationOptions> kept;
    {
        COptions options(kKeyPath);
        kept = options.GetFileOperationOptions();
        WriteValue(kept, Ops::SaveOriginals, 0);
    }
    EXPECT_EQ(ReadInt(kept, Ops::SaveOriginals), 0);
    EXPECT_EQ(kept.UseCount(), 1);
}

TEST_F(OptionsStore, UnusableStoredValuesReadAsTheirDefaultsAndAreMended)
{
    const reg::RegValue bad[] = {
        {u"ConfirmDelete", REG_SZ, {u'0', 0, 0, 0}},               // wrong type
        {u"ShowOpenPreview", REG_DWORD, {0, 0, 0, 0, 0, 0, 0, 0}}, // wrong size
        {u"RenameSeparator", REG_DWORD, {0, 0, 1, 0}},             // out of range
        {u"OpenFolder", REG_DWORD, {1, 0, 0, 0}},                  // number for a text
    };
    for (const reg::RegValue& value : bad)
        Store(value);
    StoreDword(u"SaveClipFormatID", 7);

    COptions options(kKeyPath);
    const RefCountPtr<CFileOperationOptions> group = options.GetFileOperationOptions();
    {
        RefCountPtrLock<CFileOperationOptions> lock(group);
        EXPECT_EQ(lock->Int(Ops::ConfirmDelete), 1);
        EXPECT_EQ(lock->Int(Ops::ShowOpenPreview), 1);
        EXPECT_EQ(lock->Int(Ops::RenameSeparator), 95);
        EXPECT_EQ(lock->Text(Ops::OpenFolder), u"");
        EXPECT_EQ(lock->Int(Ops::SaveClipFormatID), 7) << "the rest of the group stays as read";
    }
    ASSERT_TRUE(options.SaveAll());
    for (const reg::RegValue& value : bad) {
        const std::optional<reg::RegValue> mended = Stored(value.name);
        ASSERT_TRUE(mended);
        EXPECT_NE(mended->data, value.data) << "the save writes the default over the unusable value";
    }
}

TEST_F(OptionsStore, AFailedSaveSaysSoAndKeepsTheChange)
{
    BlockKey(kKeyPath);
    COptions options(kKeyPath);
    const RefCountPtr<CFileOperationOptions> group = options.GetFileOperationOptions();
    EXPECT_EQ(ReadInt(group, Ops::ConfirmDelete), 1) << "an unreadable key gives the defaults";
    WriteValue(group, Ops::ConfirmDelete, 0);
    EXPECT_FALSE(options.SaveAll());
    EXPECT_EQ(ReadInt(group, Ops::ConfirmDelete), 0);
}

} // namespace
