#include "core/settings/RegSettings.h"
#include "core/settings/tests/TempRegistry.h"

#include <gmock/gmock.h>
#include <string>
#include <vector>

using namespace settingstest;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

const std::u16string kProduct = u"Software\\Qel Systems\\Vantix Korvane\\90";

std::vector<std::u16string> Strings(const StringTable& table)
{
    std::vector<std::u16string> out;
    for (const WCHAR* s : table)
        out.emplace_back(s);
    return out;
}

std::vector<std::string> Strings(const StringTableA& table)
{
    return std::vector<std::string>(table.begin(), table.end());
}

WCHAR* NewWide(const std::u16string& s)
{
    auto* copy = new WCHAR[s.size() + 1];
    std::copy(s.begin(), s.end(), copy);
    copy[s.size()] = u'\0';
    return copy;
}

DWORD StoredDword(HKEY root, const std::u16string& name, LSTATUS* status = nullptr)
{
    const auto data = RawValue(root, kProduct, name, nullptr, status);
    DWORD value = 0;
    if (data.size() == sizeof value)
        std::memcpy(&value, data.data(), sizeof value);
    return value;
}

// The application's own arrangement: read the user's key first, write the
// machine's key first.
class AppSettings : public TempRegistry {
protected:
    std::unique_ptr<RegSettings> Open()
    {
        return std::make_unique<RegSettings>(HKEY_CURRENT_USER, HKEY_LOCAL_MACHINE, HKEY_LOCAL_MACHINE,
                                             HKEY_CURRENT_USER, kProduct.c_str());
    }
};

TEST_F(AppSettings, SuccessfulMachineWriteRemovesTheStaleUserCopy)
{
    ASSERT_EQ(PutRawValue(HKEY_CURRENT_USER, kProduct, u"Zoom", REG_DWORD, {7, 0, 0, 0}), ERROR_SUCCESS);
    auto settings = Open();
    EXPECT_EQ(settings->WriteDword(u"Zoom", 9), ERROR_SUCCESS);
    EXPECT_EQ(StoredDword(HKEY_LOCAL_MACHINE, u"Zoom"), 9u);
    LSTATUS status;
    StoredDword(HKEY_CURRENT_USER, u"Zoom", &status);
    EXPECT_EQ(status, static_cast<LSTATUS>(ERROR_FILE_NOT_FOUND));
    EXPECT_EQ(settings->ReadDword(u"Zoom", 0), 9u) << "the machine value is found once the user copy is gone";
}

TEST_F(AppSettings, WriteFallsBackToTheUserKeyWhenTheMachineHiveCannotBeWritten)
{
    BreakMachineHive();
    auto settings = Open();
    EXPECT_EQ(settings->WriteDword(u"Zoom", 5), ERROR_SUCCESS);
    EXPECT_EQ(StoredDword(HKEY_CURRENT_USER, u"Zoom"), 5u);
    EXPECT_EQ(Open()->ReadDword(u"Zoom", 0), 5u);
}

TEST_F(AppSettings, WriteFallsBackWhenThePrimaryKeyVanishedAfterOpening)
{
    auto settings = Open();
    ASSERT_EQ(RegDeleteTreeW(HKEY_LOCAL_MACHINE, kProduct.c_str()), ERROR_SUCCESS);
    EXPECT_EQ(settings->WriteDword(u"Zoom", 3), ERROR_SUCCESS);
    EXPECT_EQ(StoredDword(HKEY_CURRENT_USER, u"Zoom"), 3u);
}

TEST_F(AppSettings, UserValueWinsAndMachineValueFillsIn)
{
    ASSERT_EQ(PutRawValue(HKEY_CURRENT_USER, kProduct, u"Both", REG_DWORD, {1, 0, 0, 0}), ERROR_SUCCESS);
    ASSERT_EQ(PutRawValue(HKEY_LOCAL_MACHINE, kProduct, u"Both", REG_DWORD, {2, 0, 0, 0}), ERROR_SUCCESS);
    ASSERT_EQ(PutRawValue(HKEY_LOCAL_MACHINE, kProduct, u"MachineOnly", REG_DWORD, {4, 0, 0, 0}), ERROR_SUCCESS);
    auto settings = Open();
    EXPECT_EQ(settings->ReadDword(u"Both", 0), 1u);
    EXPECT_EQ(settings->ReadDword(u"MachineOnly", 0), 4u);

    DWORD value = 0, bytes = sizeof value, type = 0;
    EXPECT_EQ(settings->QueryValue(u"MachineOnly", &type, reinterpret_cast<BYTE*>(&value), &bytes), ERROR_SUCCESS);
    EXPECT_EQ(type, REG_DWORD);
    DWORD allocated = 0;
    auto block = settings->ReadValueAlloc(u"MachineOnly", &allocated);
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(allocated, 4u);
    EXPECT_EQ(block[0], 4);
    EXPECT_EQ(ReadRegValueAlloc(*settings, u"Missing"), nullptr);
}

TEST_F(AppSettings, ABufferTooSmallForTheUserValueAsksTheMachineKey)
{
    ASSERT_EQ(PutRawValue(HKEY_CURRENT_USER, kProduct, u"V", REG_BINARY, std::vector<BYTE>(12, 1)), ERROR_SUCCESS);
    ASSERT_EQ(PutRawValue(HKEY_LOCAL_MACHINE, kProduct, u"V", REG_BINARY, {9, 9}), ERROR_SUCCESS);
    auto settings = Open();
    BYTE data[4] = {};
    DWORD bytes = sizeof data;
    EXPECT_EQ(settings->QueryValue(u"V", data, &bytes), ERROR_SUCCESS);
    EXPECT_EQ(bytes, 2u);
    EXPECT_EQ(data[0], 9);
    DWORD needed = 0;
    EXPECT_EQ(settings->QueryValue(u"V", nullptr, &needed), ERROR_SUCCESS) << "a size query succeeds";
    EXPECT_EQ(needed, 12u);
}

TEST_F(AppSettings, ListingsComeFromTheUserKeyUnlessItHasNone)
{
    for (auto name : {u"One", u"Two"})
        ASSERT_EQ(PutRawValue(HKEY_LOCAL_MACHINE, kProduct + u"\\" + name, u"x", REG_DWORD, {0, 0, 0, 0}), 0);
    auto settings = Open();
    StringTable fromMachine;
    fromMachine.SetOwner(true);
    settings->EnumSubKeys(fromMachine);
    EXPECT_THAT(Strings(fromMachine), ElementsAre(u"One", u"Two"));

    ASSERT_EQ(PutRawValue(HKEY_CURRENT_USER, kProduct + u"\\Mine", u"x", REG_DWORD, {0, 0, 0, 0}), 0);
    auto reopened = Open();
    StringTable fromUser;
    fromUser.SetOwner(true);
    reopened->EnumSubKeys(fromUser);
    EXPECT_THAT(Strings(fromUser), ElementsAre(u"Mine"));
}

TEST_F(AppSettings, DeleteValueRemovesItFromBothWriteKeys)
{
    ASSERT_EQ(PutRawValue(HKEY_CURRENT_USER, kProduct, u"Gone", REG_DWORD, {1, 0, 0, 0}), ERROR_SUCCESS);
    ASSERT_EQ(PutRawValue(HKEY_LOCAL_MACHINE, kProduct, u"Gone", REG_DWORD, {2, 0, 0, 0}), ERROR_SUCCESS);
    Open()->DeleteValue(u"Gone");
    EXPECT_EQ(Open()->ReadDword(u"Gone", 77), 77u);
}

class Settings : public TempRegistry {};

TEST_F(Settings, WithoutWriteKeysWritesAreRefused)
{
    RegSettings empty;
    EXPECT_EQ(empty.WriteDword(u"x", 1), static_cast<LSTATUS>(ERROR_CANTWRITE));
    EXPECT_EQ(empty.ReadDword(u"x", 42), 42u);
    EXPECT_EQ(empty.ReadValueAlloc(u"x"), nullptr);
}

TEST_F(Settings, OnlyASecondaryWriteKeyTakesTheWrite)
{
    RegSettings settings;
    ASSERT_EQ(settings.OpenSecondaryWriteKey(HKEY_CURRENT_USER, kProduct.c_str()), ERROR_SUCCESS);
    EXPECT_EQ(settings.WriteString(u"Name", u"abc"), ERROR_SUCCESS);
    DWORD type = 0;
    EXPECT_EQ(RawValue(HKEY_CURRENT_USER, kProduct, u"Name", &type), Bytes(std::u16string(u"abc\0", 4)));
    EXPECT_EQ(type, REG_SZ);
}

TEST_F(Settings, OneRootForBothWriteRanksKeepsTheWrittenValue)
{
    RegSettings settings(HKEY_CURRENT_USER, HKEY_CURRENT_USER, HKEY_CURRENT_USER, HKEY_CURRENT_USER,
                         kProduct.c_str());
    EXPECT_EQ(settings.WriteDword(u"Kept", 12), ERROR_SUCCESS);
    EXPECT_EQ(StoredDword(HKEY_CURRENT_USER, u"Kept"), 12u);
}

TEST_F(Settings, ReplacingTheReadKeyLeavesTheSharedWriteKeyWorking)
{
    RegSettings settings(HKEY_CURRENT_USER, kProduct.c_str());
    ASSERT_EQ(PutRawValue(HKEY_LOCAL_MACHINE, kProduct, u"M", REG_DWORD, {6, 0, 0, 0}), ERROR_SUCCESS);
    ASSERT_EQ(settings.OpenPrimaryReadKey(HKEY_LOCAL_MACHINE, kProduct.c_str()), ERROR_SUCCESS);
    EXPECT_EQ(settings.ReadDword(u"M", 0), 6u);
    EXPECT_EQ(settings.WriteDword(u"U", 8), ERROR_SUCCESS);
    EXPECT_EQ(StoredDword(HKEY_CURRENT_USER, u"U"), 8u);
    EXPECT_NE(settings.OpenPrimaryReadKey(HKEY_LOCAL_MACHINE, u"No\\Such\\Key"), ERROR_SUCCESS);
    EXPECT_EQ(settings.ReadDword(u"M", 0), 6u) << "a failed open keeps the key it had";
}

TEST_F(Settings, AChildKeyReadsAndWritesBelowItsParent)
{
    RegSettings parent(HKEY_CURRENT_USER, kProduct.c_str());
    {
        RegSettings child(parent, u"Plugins");
        EXPECT_EQ(child.WriteDword(u"Count", 3), ERROR_SUCCESS);
        EXPECT_EQ(child.ReadDword(u"Count", 0), 3u);
    }
    LSTATUS status;
    const auto data = RawValue(HKEY_CURRENT_USER, kProduct + u"\\Plugins", u"Count", nullptr, &status);
    EXPECT_EQ(status, ERROR_SUCCESS);
    EXPECT_EQ(data, (std::vector<BYTE>{3, 0, 0, 0}));
}

TEST_F(Settings, FixedSizeReadsZeroExtendShortValuesAndRejectLongOnes)
{
    RegSettings settings(HKEY_CURRENT_USER, kProduct.c_str());
    ASSERT_EQ(settings.WriteBinary(u"Short", std::vector<BYTE>{0x34, 0x12}.data(), 2), ERROR_SUCCESS);
    ASSERT_EQ(settings.WriteBinary(u"Long", std::vector<BYTE>(5, 1).data(), 5), ERROR_SUCCESS);
    EXPECT_EQ(settings.ReadDword(u"Short", 0), 0x1234u);
    EXPECT_EQ(settings.ReadDword(u"Long", 99), 99u);
    EXPECT_EQ(settings.ReadDevelopSettingsFlags(), 0u);

    ASSERT_EQ(settings.WriteDevelopSettingsFlags(0x8000000000000001ull), ERROR_SUCCESS);
    DWORD type = 0;
    EXPECT_EQ(RawValue(HKEY_CURRENT_USER, kProduct, u"DevelopSettingsFlags", &type).size(), 8u);
    EXPECT_EQ(type, REG_QWORD);
    EXPECT_EQ(settings.ReadDevelopSettingsFlags(), 0x8000000000000001ull);
}

TEST_F(Settings, WideStringListsRoundTripWithEmptyEntries)
{
    RegSettings settings(HKEY_CURRENT_USER, kProduct.c_str());
    StringTable written;
    written.SetOwner(true);
    for (auto s : {u"first", u"", u"third"})
        written.Append(NewWide(s));
    ASSERT_EQ(settings.WriteMultiString(u"List", written), ERROR_SUCCESS);
    DWORD type = 0;
    EXPECT_EQ(RawValue(HKEY_CURRENT_USER, kProduct, u"List", &type),
              Bytes(std::u16string(u"first\0\0third\0\0", 14)));
    EXPECT_EQ(type, REG_BINARY);

    StringTable read;
    EXPECT_EQ(settings.ReadMultiString(u"List", read), ERROR_SUCCESS);
    EXPECT_TRUE(read.IsOwner());
    EXPECT_THAT(Strings(read), ElementsAre(u"first", u"", u"third"));
}

TEST_F(Settings, WideStringListReadingByStoredBytes)
{
    struct Case {
        const char* what;
        std::vector<BYTE> stored;
        LSTATUS result;
        std::vector<std::u16string> entries;
    };
    const std::vector<Case> cases = {
        {"empty list", Bytes(std::u16string(1, u'\0')), ERROR_SUCCESS, {}},
        {"no terminator", Bytes(u"ab"), ERROR_SUCCESS, {u"ab"}},
        {"odd size", std::vector<BYTE>(7, 'a'), -1, {}},
        {"empty in the middle", Bytes(std::u16string(u"a\0\0b\0", 5)), ERROR_SUCCESS, {u"a", u"", u"b"}},
    };
    RegSettings settings(HKEY_CURRENT_USER, kProduct.c_str());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_EQ(settings.WriteBinary(u"L", c.stored.data(), static_cast<DWORD>(c.stored.size())), ERROR_SUCCESS);
        StringTable read;
        read.Append(NewWide(u"left over"));
        read.SetOwner(true);
        EXPECT_EQ(settings.ReadMultiString(u"L", read), c.result);
        EXPECT_TRUE(read.IsOwner());
        EXPECT_EQ(Strings(read), c.entries);
    }
    StringTable missing;
    EXPECT_EQ(settings.ReadMultiString(u"Missing", missing), static_cast<LSTATUS>(ERROR_FILE_NOT_FOUND));
}

TEST_F(Settings, NulSeparatedListIsStoredWithItsTerminator)
{
    RegSettings settings(HKEY_CURRENT_USER, kProduct.c_str());
    const std::u16string list(u"ab\0c\0\0", 6);
    ASSERT_EQ(settings.WriteMultiStringZ(u"Z", list.c_str()), ERROR_SUCCESS);
    EXPECT_EQ(RawValue(HKEY_CURRENT_USER, kProduct, u"Z"), Bytes(list)) << "size = (2+1)*2 + (1+1)*2 + 2";
}

TEST_F(Settings, NarrowStringListsStopAtTheFirstEmptyString)
{
    RegSettings settings(HKEY_CURRENT_USER, kProduct.c_str());
    StringTableA written;
    written.SetOwner(true);
    for (std::string s : {"alpha", "beta"}) {
        auto* copy = new char[s.size() + 1];
        std::copy(s.c_str(), s.c_str() + s.size() + 1, copy);
        written.Append(copy);
    }
    ASSERT_EQ(settings.WriteStringListA(u"A", written), ERROR_SUCCESS);
    const std::string stored("alpha\0beta\0\0", 12);
    EXPECT_EQ(RawValue(HKEY_CURRENT_USER, kProduct, u"A"), std::vector<BYTE>(stored.begin(), stored.end()));
    StringTableA read;
    EXPECT_EQ(settings.ReadStringListA(u"A", read), ERROR_SUCCESS);
    EXPECT_THAT(Strings(read), ElementsAre("alpha", "beta"));

    const std::string gap("x\0\0y\0", 5);
    ASSERT_EQ(settings.WriteBinary(u"G", reinterpret_cast<const BYTE*>(gap.data()), 5), ERROR_SUCCESS);
    EXPECT_EQ(settings.ReadStringListA(u"G", read), ERROR_SUCCESS);
    EXPECT_THAT(Strings(read), ElementsAre("x"));
}

TEST_F(Settings, NarrowStringsGoThroughTheEightBitCalls)
{
    RegSettings settings(HKEY_CURRENT_USER, kProduct.c_str());
    ASSERT_EQ(settings.WriteStringA(u"Narrow", "caf\xC3\xA9"), ERROR_SUCCESS);
    EXPECT_EQ(RawValue(HKEY_CURRENT_USER, kProduct, u"Narrow"), Bytes(std::u16string(u"caf\u00E9\0", 5)));
    char data[16] = {};
    DWORD bytes = sizeof data, type = 0;
    EXPECT_EQ(settings.QueryValueA(u"Narrow", &type, reinterpret_cast<BYTE*>(data), &bytes), ERROR_SUCCESS);
    EXPECT_EQ(type, REG_SZ);
    EXPECT_STREQ(data, "caf\xC3\xA9");
}

TEST_F(Settings, NamesOfAnyLengthAreListed)
{
    const std::u16string longName(1500, u'n');
    RegSettings settings(HKEY_CURRENT_USER, kProduct.c_str());
    for (const auto& name : {std::u16string(u"a"), longName, std::u16string(u"z")})
        ASSERT_EQ(settings.WriteDword(name.c_str(), 1), ERROR_SUCCESS);
    StringTable names;
    names.SetOwner(true);
    EXPECT_EQ(settings.EnumValueNames(names), ERROR_SUCCESS);
    EXPECT_THAT(Strings(names), ElementsAre(u"a", longName, u"z"));
}

} // namespace
