#include "platform/registry/tests/RegistryFixture.h"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <thread>

namespace regtest {
namespace {

using Names = std::vector<std::u16string>;
using RegistryKeys = RegistryTest;

LSTATUS CreateKey(HKEY parent, const char16_t* path, Key& key, DWORD* disposition = nullptr,
                  REGSAM access = KEY_ALL_ACCESS)
{
    return RegCreateKeyExW(parent, path, 0, nullptr, REG_OPTION_NON_VOLATILE, access, nullptr, key.Out(),
                           disposition);
}

std::uint64_t Ticks(const FILETIME& t)
{
    return std::uint64_t(t.dwHighDateTime) << 32 | t.dwLowDateTime;
}

TEST_F(RegistryKeys, CreateMakesMissingKeysAndThenOpensThemWhateverTheCase)
{
    Key first, second, third;
    DWORD disposition = 0;
    ASSERT_EQ(CreateKey(HKEY_CURRENT_USER, u"Software\\Qel Systems\\Vantix Korvane\\90", first, &disposition),
              ERROR_SUCCESS);
    EXPECT_EQ(disposition, REG_CREATED_NEW_KEY);
    ASSERT_EQ(CreateKey(HKEY_CURRENT_USER, u"SOFTWARE\\qel systems\\VANTIX korvane\\90", second, &disposition),
              ERROR_SUCCESS);
    EXPECT_EQ(disposition, REG_OPENED_EXISTING_KEY);
    ASSERT_EQ(SetDword(first.Get(), u"Shared", 3), ERROR_SUCCESS);
    EXPECT_EQ(GetDword(second.Get(), u"shared"), 3u);
    // The key itself, through an empty path.
    ASSERT_EQ(RegOpenKeyExW(second.Get(), u"", 0, KEY_READ, third.Out()), ERROR_SUCCESS);
    EXPECT_EQ(GetDword(third.Get(), u"SHARED"), 3u);
    Key software = Open(u"Software\\Qel Systems", KEY_READ);
    EXPECT_EQ(SubKeyNames(software.Get()), Names{u"Vantix Korvane"});
}

TEST_F(RegistryKeys, OpenFailsForMissingKeysAndBadArguments)
{
    Create(u"Software\\Present");
    struct Case {
        const char16_t* path;
        DWORD options;
        LSTATUS status;
    };
    const Case cases[] = {
        {u"Software\\Absent", 0, ERROR_FILE_NOT_FOUND},
        {u"Software\\Present\\Deeper", 0, ERROR_FILE_NOT_FOUND},
        {u"software\\PRESENT", 0, ERROR_SUCCESS},
        {u"\\Software", 0, ERROR_INVALID_PARAMETER},
        {u"Software\\Present", 8, ERROR_INVALID_PARAMETER},
    };
    for (const Case& c : cases) {
        Key key;
        EXPECT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, c.path, c.options, KEY_READ, key.Out()), c.status)
            << std::string(c.path, c.path + std::char_traits<char16_t>::length(c.path));
    }
    Key key;
    EXPECT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, u"Software", 0, KEY_READ, nullptr), ERROR_INVALID_PARAMETER);
    EXPECT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, u"Software\\V", 0, nullptr, 1, KEY_READ, nullptr, key.Out(),
                              nullptr),
              ERROR_INVALID_PARAMETER);
}

TEST_F(RegistryKeys, OnlyAHandleThatMayCreateSubKeysMakesThem)
{
    Create(u"Software\\Parent\\Existing");
    Key reader = Open(u"Software\\Parent", KEY_READ);
    Key child;
    EXPECT_EQ(CreateKey(reader.Get(), u"New", child), ERROR_ACCESS_DENIED);
    EXPECT_EQ(CreateKey(reader.Get(), u"existing", child), ERROR_SUCCESS);
}

TEST_F(RegistryKeys, SubKeysEnumerateInStableCaseInsensitiveOrderWithTheirOwnCase)
{
    Key parent = Create(u"Software\\Order");
    for (const char16_t* name : {u"beta", u"Alpha", u"gamma", u"ALPHA2", u"\u00c9clair", u"delta"})
        Create(u"Software\\Order\\" + std::u16string(name));
    const Names expected{u"Alpha", u"ALPHA2", u"beta", u"delta", u"gamma", u"\u00c9clair"};
    EXPECT_EQ(SubKeyNames(parent.Get()), expected);
    EXPECT_EQ(SubKeyNames(parent.Get()), expected);
    Key again = Open(u"software\\order", KEY_READ);
    EXPECT_EQ(SubKeyNames(again.Get()), expected);

    WCHAR name[8];
    DWORD chars = 5;  // "Alpha" needs 6 with its NUL
    EXPECT_EQ(RegEnumKeyExW(parent.Get(), 0, name, &chars, nullptr, nullptr, nullptr, nullptr), ERROR_MORE_DATA);
}

TEST_F(RegistryKeys, ValuesEnumerateInTheOrderTheyWereFirstWritten)
{
    Key key = Create(u"Software\\ValueOrder");
    for (const char16_t* name : {u"zeta", u"Alpha", u"mid"})
        ASSERT_EQ(SetDword(key.Get(), name, 1), ERROR_SUCCESS);
    ASSERT_EQ(SetDword(key.Get(), u"ZETA", 2), ERROR_SUCCESS);
    ASSERT_EQ(RegDeleteValueW(key.Get(), u"alpha"), ERROR_SUCCESS);
    ASSERT_EQ(SetDword(key.Get(), u"Alpha", 3), ERROR_SUCCESS);
    EXPECT_EQ(ValueNames(key.Get()), (Names{u"zeta", u"mid", u"Alpha"}));
}

TEST_F(RegistryKeys, AnyKeyNameIsStoredWithoutMeetingTheStoresOwnFiles)
{
    const Names names{u"a/b", u"100%", u".values", u".lock", u"..", u"%2F"};
    Key parent = Create(u"Software\\Odd");
    ASSERT_EQ(SetDword(parent.Get(), u"Own", 9), ERROR_SUCCESS);
    for (std::size_t i = 0; i < names.size(); ++i) {
        Key child = Create(u"Software\\Odd\\" + names[i]);
        ASSERT_EQ(SetDword(child.Get(), u"Index", static_cast<DWORD>(i)), ERROR_SUCCESS);
    }
    for (std::size_t i = 0; i < names.size(); ++i)
        EXPECT_EQ(GetDword(Open(u"Software\\Odd\\" + names[i], KEY_READ).Get(), u"Index"), i);
    Names sorted = SubKeyNames(parent.Get());
    std::sort(sorted.begin(), sorted.end());
    Names expected = names;
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(sorted, expected);
    EXPECT_EQ(GetDword(parent.Get(), u"Own"), 9u);
    EXPECT_EQ(ValueNames(parent.Get()), Names{u"Own"});
}

TEST_F(RegistryKeys, QueryInfoCountsAndMeasures)
{
    Key key = Create(u"Software\\Info");
    Create(u"Software\\Info\\Short");
    Create(u"Software\\Info\\LongerName");
    ASSERT_EQ(SetString(key.Get(), u"Text", u"twelve chars"), ERROR_SUCCESS);  // 26 bytes
    ASSERT_EQ(SetDword(key.Get(), u"LongestValueName", 1), ERROR_SUCCESS);
    const auto before = std::chrono::system_clock::now();
    ASSERT_EQ(SetDword(key.Get(), u"Touch", 1), ERROR_SUCCESS);

    DWORD subKeys = 0, maxSubKey = 0, values = 0, maxName = 0, maxData = 0, maxClass = 9, classChars = 4;
    WCHAR keyClass[4] = {u'x'};
    FILETIME written{};
    ASSERT_EQ(RegQueryInfoKeyW(key.Get(), keyClass, &classChars, nullptr, &subKeys, &maxSubKey, &maxClass, &values,
                               &maxName, &maxData, nullptr, &written),
              ERROR_SUCCESS);
    EXPECT_EQ(subKeys, 2u);
    EXPECT_EQ(maxSubKey, 10u);
    EXPECT_EQ(values, 3u);
    EXPECT_EQ(maxName, 16u);
    EXPECT_EQ(maxData, 26u);
    EXPECT_EQ(maxClass, 0u);
    EXPECT_EQ(classChars, 0u);
    EXPECT_EQ(keyClass[0], u'\0');
    const auto sinceEpoch = std::chrono::duration_cast<std::chrono::seconds>(before.time_since_epoch()).count();
    EXPECT_GE(Ticks(written) / 10'000'000, std::uint64_t(sinceEpoch) + 11'644'473'600ull - 1);
}

TEST_F(RegistryKeys, DeleteKeyRemovesOnlyKeysWithoutSubKeys)
{
    Key parent = Create(u"Software\\Del");
    Create(u"Software\\Del\\Leaf");
    Create(u"Software\\Del\\Branch\\Twig");
    EXPECT_EQ(RegDeleteKeyW(parent.Get(), u"Branch"), ERROR_ACCESS_DENIED);
    EXPECT_EQ(RegDeleteKeyW(parent.Get(), u"LEAF"), ERROR_SUCCESS);
    EXPECT_EQ(RegDeleteKeyW(parent.Get(), u"Leaf"), ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(RegDeleteKeyW(parent.Get(), u"branch\\twig"), ERROR_SUCCESS);
    EXPECT_EQ(RegDeleteKeyW(parent.Get(), nullptr), ERROR_INVALID_PARAMETER);
    EXPECT_EQ(SubKeyNames(parent.Get()), Names{u"Branch"});
    EXPECT_EQ(RegDeleteKeyW(HKEY_CURRENT_USER, u"Software\\Del\\Branch"), ERROR_SUCCESS);
    EXPECT_TRUE(SubKeyNames(parent.Get()).empty());
}

TEST_F(RegistryKeys, DeleteTreeRemovesEverythingBelowAndLeavesSiblings)
{
    Key root = Create(u"Software\\Tree");
    for (const char16_t* path : {u"Software\\Tree\\A\\B\\C", u"Software\\Tree\\A\\D", u"Software\\Tree\\Sibling"}) {
        Key key = Create(path);
        ASSERT_EQ(SetDword(key.Get(), u"V", 1), ERROR_SUCCESS);
    }
    ASSERT_EQ(SetDword(root.Get(), u"Own", 1), ERROR_SUCCESS);
    EXPECT_EQ(RegDeleteTreeW(root.Get(), u"a"), ERROR_SUCCESS);
    EXPECT_EQ(SubKeyNames(root.Get()), Names{u"Sibling"});
    EXPECT_EQ(RegDeleteTreeW(root.Get(), u"A"), ERROR_FILE_NOT_FOUND);

    // Without a sub-key: the key is emptied and stays.
    EXPECT_EQ(RegDeleteTreeW(root.Get(), nullptr), ERROR_SUCCESS);
    EXPECT_TRUE(SubKeyNames(root.Get()).empty());
    EXPECT_TRUE(ValueNames(root.Get()).empty());
    EXPECT_EQ(SetDword(root.Get(), u"After", 1), ERROR_SUCCESS);
}

TEST_F(RegistryKeys, CopyTreeCopiesValuesAndSubKeys)
{
    Key source = Create(u"Software\\Source");
    ASSERT_EQ(SetString(source.Get(), u"Name", u"top"), ERROR_SUCCESS);
    Key deep = Create(u"Software\\Source\\Sub\\Deep");
    ASSERT_EQ(SetDword(deep.Get(), u"Number", 42), ERROR_SUCCESS);
    Key target = Create(u"Software\\Target");
    ASSERT_EQ(SetDword(target.Get(), u"Kept", 1), ERROR_SUCCESS);

    ASSERT_EQ(RegCopyTreeW(HKEY_CURRENT_USER, u"Software\\Source", target.Get()), ERROR_SUCCESS);
    EXPECT_EQ(GetString(target.Get(), u"Name"), u"top");
    EXPECT_EQ(GetDword(target.Get(), u"Kept"), 1u);
    EXPECT_EQ(GetDword(Open(u"Software\\Target\\Sub\\Deep", KEY_READ).Get(), u"Number"), 42u);
    EXPECT_EQ(RegCopyTreeW(HKEY_CURRENT_USER, u"Software\\Missing", target.Get()), ERROR_FILE_NOT_FOUND);
}

TEST_F(RegistryKeys, CopyingAKeyIntoItsOwnSubKeyCopiesItOnce)
{
    Key source = Create(u"Software\\Self");
    ASSERT_EQ(SetDword(source.Get(), u"V", 1), ERROR_SUCCESS);
    Create(u"Software\\Self\\A");
    Key copy = Create(u"Software\\Self\\Copy");
    ASSERT_EQ(RegCopyTreeW(source.Get(), nullptr, copy.Get()), ERROR_SUCCESS);
    EXPECT_EQ(SubKeyNames(copy.Get()), Names{u"A"});
    EXPECT_EQ(GetDword(copy.Get(), u"V"), 1u);
    EXPECT_EQ(SubKeyNames(source.Get()), (Names{u"A", u"Copy"}));
}

TEST_F(RegistryKeys, ThreadsCreatingOneKeyInDifferentCasesMakeOneKey)
{
    constexpr int kThreads = 8;
    std::vector<std::thread> threads;
    std::vector<LSTATUS> results(kThreads, -1);
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([t, &results] {
            std::u16string name = u"Software\\Race\\";
            for (int bit = 0; bit < 3; ++bit)
                name += (t >> bit & 1) ? u"KEY"[bit] : u"key"[bit];
            Key key;
            results[t] = CreateKey(HKEY_CURRENT_USER, name.c_str(), key);
            if (results[t] == ERROR_SUCCESS)
                results[t] = SetDword(key.Get(), u"T" + std::u16string(1, char16_t(u'0' + t)), 1);
        });
    }
    for (auto& thread : threads)
        thread.join();
    EXPECT_EQ(results, std::vector<LSTATUS>(kThreads, ERROR_SUCCESS));
    Key race = Open(u"Software\\Race", KEY_READ);
    ASSERT_EQ(SubKeyNames(race.Get()).size(), 1u);
    EXPECT_EQ(ValueNames(Open(u"Software\\Race\\key", KEY_READ).Get()).size(), std::size_t(kThreads));
}

TEST_F(RegistryKeys, ThreadsWritingOneKeyLoseNoValue)
{
    constexpr int kThreads = 4, kWrites = 200;
    Create(u"Software\\Busy");
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([t] {
            Key key = Open(u"Software\\Busy", KEY_SET_VALUE);
            for (int i = 0; i < kWrites; ++i)
                EXPECT_EQ(SetDword(key.Get(), u"T" + std::u16string(1, char16_t(u'0' + t)) + u"-" +
                                                  std::u16string(1, char16_t(u'A' + i % 20)),
                                   DWORD(i)),
                          ERROR_SUCCESS);
        });
    }
    for (auto& thread : threads)
        thread.join();
    Key key = Open(u"Software\\Busy", KEY_READ);
    EXPECT_EQ(ValueNames(key.Get()).size(), std::size_t(kThreads * 20));
    for (int t = 0; t < kThreads; ++t)
        EXPECT_EQ(GetDword(key.Get(), u"T" + std::u16string(1, char16_t(u'0' + t)) + u"-T"), DWORD(kWrites - 1));
}

TEST_F(RegistryKeys, FlushSucceedsOnLiveKeysOnly)
{
    Key parent = Create(u"Software\\Flush");
    Key child = Create(u"Software\\Flush\\Child");
    EXPECT_EQ(RegFlushKey(child.Get()), ERROR_SUCCESS);
    ASSERT_EQ(RegDeleteKeyW(parent.Get(), u"Child"), ERROR_SUCCESS);
    EXPECT_EQ(RegFlushKey(child.Get()), ERROR_KEY_DELETED);
}

} // namespace
} // namespace regtest
