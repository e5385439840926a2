#include "platform/registry/tests/RegistryFixture.h"

#include "platform/diag/EventLog.h"
#include "platform/text/Utf.h"

#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sys/stat.h>

namespace regtest {
namespace {

using Bytes = std::vector<BYTE>;

Bytes Utf16(const std::u16string& text)
{
    Bytes bytes((text.size() + 1) * 2, 0);
    std::memcpy(bytes.data(), text.c_str(), text.size() * 2);
    return bytes;
}

Bytes ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), {});
}

void WriteFile(const std::string& path, const Bytes& bytes)
{
    std::ofstream(path, std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(bytes.data()),
                                                                   static_cast<std::streamsize>(bytes.size()));
}

using RegistryValues = RegistryTest;

// Puts a sink in the event log's place for one test.
class EventLogSwap {
public:
    explicit EventLogSwap(std::shared_ptr<diag::EventLogSink> sink) : m_previous(diag::SetEventLogSink(std::move(sink))) {}
    ~EventLogSwap() { diag::SetEventLogSink(m_previous); }
    EventLogSwap(const EventLogSwap&) = delete;
    EventLogSwap& operator=(const EventLogSwap&) = delete;

private:
    std::shared_ptr<diag::EventLogSink> m_previous;
};

TEST_F(RegistryValues, EveryTypeReadsBackAsWrittenThroughANewHandle)
{
    struct Case {
        std::u16string name;
        DWORD type;
        Bytes data;
    };
    const Case cases[] = {
        {u"Text", REG_SZ, Utf16(u"C:\\Pictures \u00e9\U0001F600")},
        {u"Expand", REG_EXPAND_SZ, Utf16(u"%HOME%/x")},
        {u"List", REG_MULTI_SZ, {'a', 0, 0, 0, 'b', 0, 0, 0, 0, 0}},
        {u"Blob", REG_BINARY, {0, 1, 2, 0xFF, 0, 0x80}},
        {u"Number", REG_DWORD, {0x78, 0x56, 0x34, 0x12}},
        {u"Wide", REG_QWORD, {1, 2, 3, 4, 5, 6, 7, 8}},
        {u"Nothing", REG_NONE, {}},
        {u"", REG_SZ, Utf16(u"default")},
    };
    {
        Key key = Create(u"Software\\Qel Systems\\Types");
        for (const Case& c : cases)
            ASSERT_EQ(SetBytes(key.Get(), c.name, c.type, c.data), ERROR_SUCCESS);
    }
    Key key = Open(u"Software\\Qel Systems\\Types", KEY_READ);
    for (const Case& c : cases) {
        LSTATUS status = 0;
        DWORD type = 0;
        EXPECT_EQ(GetBytes(key.Get(), c.name, &status, &type), c.data);
        EXPECT_EQ(status, ERROR_SUCCESS);
        EXPECT_EQ(type, c.type);
    }
}

TEST_F(RegistryValues, SizeQueriesAndShortBuffers)
{
    Key key = Create(u"Software\\Sizes");
    ASSERT_EQ(SetString(key.Get(), u"Name", u"hello"), ERROR_SUCCESS);  // 12 bytes with the NUL
    struct Case {
        const char* what;
        const char16_t* name;
        bool withBuffer;
        bool withSize;
        DWORD size;
        LSTATUS status;
        DWORD sizeAfter;
    };
    const Case cases[] = {
        {"size query", u"Name", false, true, 0, ERROR_SUCCESS, 12},
        {"short buffer", u"Name", true, true, 11, ERROR_MORE_DATA, 12},
        {"exact buffer", u"Name", true, true, 12, ERROR_SUCCESS, 12},
        {"large buffer", u"Name", true, true, 100, ERROR_SUCCESS, 12},
        {"empty buffer", u"Name", true, true, 0, ERROR_MORE_DATA, 12},
        {"buffer without size", u"Name", true, false, 0, ERROR_INVALID_PARAMETER, 0},
        {"existence only", u"Name", false, false, 0, ERROR_SUCCESS, 0},
        {"missing value", u"Other", false, true, 0, ERROR_FILE_NOT_FOUND, 0},
    };
    for (const Case& c : cases) {
        BYTE buffer[100] = {};
        DWORD size = c.size;
        DWORD type = 0;
        EXPECT_EQ(RegQueryValueExW(key.Get(), c.name, nullptr, &type, c.withBuffer ? buffer : nullptr,
                                   c.withSize ? &size : nullptr),
                  c.status)
            << c.what;
        if (c.withSize && c.status != ERROR_FILE_NOT_FOUND) {
            EXPECT_EQ(size, c.sizeAfter) << c.what;
        }
        if (c.withBuffer && c.status == ERROR_SUCCESS) {
            EXPECT_EQ(std::memcmp(buffer, u"hello", 12), 0) << c.what;
        }
    }
}

TEST_F(RegistryValues, NamesAreFoundWhateverTheirCaseAndKeepTheirFirstSpelling)
{
    Key key = Create(u"Software\\Case");
    ASSERT_EQ(SetDword(key.Get(), u"WindowPos", 1), ERROR_SUCCESS);
    ASSERT_EQ(SetDword(key.Get(), u"\u00c9cran", 7), ERROR_SUCCESS);
    EXPECT_EQ(GetDword(key.Get(), u"windowpos"), 1u);
    EXPECT_EQ(GetDword(key.Get(), u"\u00e9CRAN"), 7u);
    ASSERT_EQ(SetDword(key.Get(), u"WINDOWPOS", 2), ERROR_SUCCESS);
    EXPECT_EQ(GetDword(key.Get(), u"WindowPos"), 2u);
    EXPECT_EQ(ValueNames(key.Get()), (std::vector<std::u16string>{u"WindowPos", u"\u00c9cran"}));
    EXPECT_EQ(RegDeleteValueW(key.Get(), u"windowPOS"), ERROR_SUCCESS);
    EXPECT_EQ(RegDeleteValueW(key.Get(), u"WindowPos"), ERROR_FILE_NOT_FOUND);
}

TEST_F(RegistryValues, NullAndEmptyNamesAreTheDefaultValue)
{
    Key key = Create(u"Software\\Default");
    const DWORD value = 5;
    ASSERT_EQ(RegSetValueExW(key.Get(), nullptr, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value), 4),
              ERROR_SUCCESS);
    EXPECT_EQ(GetDword(key.Get(), u""), 5u);
    EXPECT_EQ(RegDeleteValueW(key.Get(), u""), ERROR_SUCCESS);
    EXPECT_EQ(RegQueryValueExW(key.Get(), nullptr, nullptr, nullptr, nullptr, nullptr), ERROR_FILE_NOT_FOUND);
}

TEST_F(RegistryValues, HandlesMayOnlyDoWhatTheyWereOpenedFor)
{
    Create(u"Software\\Rights");
    Key reader = Open(u"Software\\Rights", KEY_READ);
    Key writer = Open(u"Software\\Rights", KEY_SET_VALUE);
    EXPECT_EQ(SetDword(reader.Get(), u"X", 1), ERROR_ACCESS_DENIED);
    EXPECT_EQ(SetDword(writer.Get(), u"X", 1), ERROR_SUCCESS);
    EXPECT_EQ(RegDeleteValueW(reader.Get(), u"X"), ERROR_ACCESS_DENIED);
    DWORD size = 0;
    EXPECT_EQ(RegQueryValueExW(writer.Get(), u"X", nullptr, nullptr, nullptr, &size), ERROR_ACCESS_DENIED);
    EXPECT_EQ(GetDword(reader.Get(), u"X"), 1u);
}

TEST_F(RegistryValues, BadArgumentsAndHandlesAreRefused)
{
    Key key = Create(u"Software\\Arguments");
    DWORD reserved = 0, size = 4;
    WCHAR name[8];
    DWORD chars = 8;
    EXPECT_EQ(RegSetValueExW(key.Get(), u"X", 0, REG_BINARY, nullptr, 4), ERROR_INVALID_PARAMETER);
    EXPECT_EQ(RegQueryValueExW(key.Get(), u"X", &reserved, nullptr, nullptr, &size), ERROR_INVALID_PARAMETER);
    EXPECT_EQ(RegEnumValueW(key.Get(), 0, nullptr, &chars, nullptr, nullptr, nullptr, nullptr),
              ERROR_INVALID_PARAMETER);
    const std::u16string tooLong(16384, u'v');
    EXPECT_EQ(SetDword(key.Get(), tooLong, 1), ERROR_INVALID_PARAMETER);
    const HKEY closed = key.Release();
    EXPECT_EQ(RegCloseKey(closed), ERROR_SUCCESS);
    EXPECT_EQ(SetDword(closed, u"X", 1), ERROR_INVALID_HANDLE);
    EXPECT_EQ(RegEnumValueW(closed, 0, name, &chars, nullptr, nullptr, nullptr, nullptr), ERROR_INVALID_HANDLE);
    EXPECT_EQ(RegCloseKey(closed), ERROR_INVALID_HANDLE);
}

TEST_F(RegistryValues, EnumerationReportsShortBuffersAndTheEnd)
{
    Key key = Create(u"Software\\Enum");
    ASSERT_EQ(SetString(key.Get(), u"First", u"abc"), ERROR_SUCCESS);
    ASSERT_EQ(SetDword(key.Get(), u"Second", 2), ERROR_SUCCESS);
    WCHAR name[8];
    BYTE data[16];
    DWORD type = 0;

    DWORD chars = 5, size = sizeof data;  // "First" needs 6 with its NUL
    EXPECT_EQ(RegEnumValueW(key.Get(), 0, name, &chars, nullptr, &type, data, &size), ERROR_MORE_DATA);

    chars = 6, size = 0;
    EXPECT_EQ(RegEnumValueW(key.Get(), 0, name, &chars, nullptr, &type, nullptr, &size), ERROR_SUCCESS);
    EXPECT_EQ(std::u16string(name, chars), u"First");
    EXPECT_EQ(size, 8u);
    EXPECT_EQ(type, REG_SZ);

    chars = 8, size = 7;
    EXPECT_EQ(RegEnumValueW(key.Get(), 0, name, &chars, nullptr, &type, data, &size), ERROR_MORE_DATA);
    EXPECT_EQ(size, 8u);

    chars = 8, size = sizeof data;
    EXPECT_EQ(RegEnumValueW(key.Get(), 1, name, &chars, nullptr, &type, data, &size), ERROR_SUCCESS);
    EXPECT_EQ(std::u16string(name, chars), u"Second");
    EXPECT_EQ(size, 4u);

    chars = 8;
    EXPECT_EQ(RegEnumValueW(key.Get(), 2, name, &chars, nullptr, nullptr, nullptr, nullptr), ERROR_NO_MORE_ITEMS);
}

TEST_F(RegistryValues, EightBitFormsConvertStringsButNotOtherData)
{
    Key key = Create(u"Software\\Narrow");
    const char text[] = "caf\xC3\xA9";  // UTF-8, 6 bytes with the NUL
    ASSERT_EQ(RegSetValueExA(key.Get(), "Name\xC3\xA9", 0, REG_SZ, reinterpret_cast<const BYTE*>(text), sizeof text),
              ERROR_SUCCESS);
    const BYTE blob[] = {0xC3, 0xA9, 0};
    ASSERT_EQ(RegSetValueExA(key.Get(), "Blob", 0, REG_BINARY, blob, sizeof blob), ERROR_SUCCESS);

    EXPECT_EQ(GetString(key.Get(), u"NAME\u00c9"), u"caf\u00e9");
    EXPECT_EQ(GetBytes(key.Get(), u"Blob"), Bytes(blob, blob + 3));

    DWORD size = 0, type = 0;
    ASSERT_EQ(RegQueryValueExA(key.Get(), "name\xC3\xA9", nullptr, &type, nullptr, &size), ERROR_SUCCESS);
    EXPECT_EQ(size, sizeof text);
    EXPECT_EQ(type, REG_SZ);
    char back[16] = {};
    size = 5;
    EXPECT_EQ(RegQueryValueExA(key.Get(), "name\xC3\xA9", nullptr, nullptr, reinterpret_cast<BYTE*>(back), &size),
              ERROR_MORE_DATA);
    size = sizeof back;
    ASSERT_EQ(RegQueryValueExA(key.Get(), "name\xC3\xA9", nullptr, nullptr, reinterpret_cast<BYTE*>(back), &size),
              ERROR_SUCCESS);
    EXPECT_STREQ(back, text);
}

// Each damage is reported and kept; of more damages than copies kept, the
// oldest goes.
TEST_F(RegistryValues, DamagedValuesFileReadsAsEmptyIsReportedAndKeptAside)
{
    const auto events = std::make_shared<diag::RecordingEventLogSink>();
    const EventLogSwap swap(events);
    Key key = Create(u"Software\\Damaged");
    const std::string folder = UserHive() + "/Software/Damaged";
    constexpr int kKept = 3;
    constexpr DWORD kDamages = kKept + 1;
    std::vector<Bytes> damaged;
    for (DWORD round = 1; round <= kDamages; ++round) {
        ASSERT_EQ(SetDword(key.Get(), u"A", round), ERROR_SUCCESS);
        Bytes bytes = ReadFile(folder + "/.values");
        ASSERT_FALSE(bytes.empty());
        bytes[bytes.size() / 2] ^= 0x40;
        WriteFile(folder + "/.values", bytes);
        damaged.push_back(bytes);

        LSTATUS status = 0;
        GetBytes(key.Get(), u"A", &status);
        EXPECT_EQ(status, ERROR_FILE_NOT_FOUND) << round;
        EXPECT_TRUE(ValueNames(key.Get()).empty()) << round;
        ASSERT_EQ(SetDword(key.Get(), u"B", 2), ERROR_SUCCESS);
        EXPECT_EQ(GetDword(key.Get(), u"B"), 2u) << round;
    }

    for (int number = 1; number <= kKept; ++number)
        EXPECT_EQ(ReadFile(folder + "/.values.damaged." + std::to_string(number)), damaged[kDamages - number])
            << "copy " << number;
    EXPECT_FALSE(std::filesystem::exists(folder + "/.values.damaged." + std::to_string(kKept + 1)));

    const std::vector<diag::EventRecord> reports = events->Events();
    ASSERT_EQ(reports.size(), kDamages);
    for (const diag::EventRecord& report : reports) {
        EXPECT_EQ(report.type, diag::EventType::Error);
        EXPECT_NE(report.text.find(text::ToUtf16(folder + "/.values ")), std::u16string::npos);
        EXPECT_NE(report.text.find(text::ToUtf16(folder + "/.values.damaged.1")), std::u16string::npos);
    }
}

TEST_F(RegistryValues, LeftoversOfAKilledWriterChangeNothing)
{
    Key key = Create(u"Software\\Leftover");
    ASSERT_EQ(SetDword(key.Get(), u"A", 1), ERROR_SUCCESS);
    const std::string folder = UserHive() + "/Software/Leftover";
    WriteFile(folder + "/.values.new", Bytes(10, 0xEE));
    EXPECT_EQ(GetDword(key.Get(), u"A"), 1u);
    EXPECT_EQ(ValueNames(key.Get()), std::vector<std::u16string>{u"A"});
    ASSERT_EQ(SetDword(key.Get(), u"B", 2), ERROR_SUCCESS);
    EXPECT_EQ(GetDword(key.Get(), u"A"), 1u);
}

TEST_F(RegistryValues, OperationsOnADeletedKeySayItWasDeleted)
{
    Key parent = Create(u"Software\\Gone");
    Key child = Create(u"Software\\Gone\\Child");
    ASSERT_EQ(SetDword(child.Get(), u"A", 1), ERROR_SUCCESS);
    ASSERT_EQ(RegDeleteKeyW(parent.Get(), u"Child"), ERROR_SUCCESS);
    // A new key of the same name is another key.
    Key again = Create(u"Software\\Gone\\Child");
    DWORD size = 0;
    WCHAR name[8];
    DWORD chars = 8;
    EXPECT_EQ(RegQueryValueExW(child.Get(), u"A", nullptr, nullptr, nullptr, &size), ERROR_KEY_DELETED);
    EXPECT_EQ(SetDword(child.Get(), u"A", 2), ERROR_KEY_DELETED);
    EXPECT_EQ(RegEnumValueW(child.Get(), 0, name, &chars, nullptr, nullptr, nullptr, nullptr), ERROR_KEY_DELETED);
    EXPECT_EQ(RegEnumKeyExW(child.Get(), 0, name, &chars, nullptr, nullptr, nullptr, nullptr), ERROR_KEY_DELETED);
    EXPECT_TRUE(ValueNames(again.Get()).empty());
}

TEST_F(RegistryValues, UserHiveIsPrivateAndMachineHiveIsReadableByAll)
{
    struct Case {
        HKEY root;
        std::string hive;
        mode_t folder, file;
    };
    const Case cases[] = {
        {HKEY_CURRENT_USER, UserHive(), 0700, 0600},
        {HKEY_LOCAL_MACHINE, MachineHive(), 0755, 0644},
    };
    // A strict umask must not make the machine's settings unreadable to other users.
    const mode_t oldMask = umask(077);
    for (const Case& c : cases) {
        Key key = Create(u"Software\\Modes", KEY_ALL_ACCESS, c.root);
        ASSERT_EQ(SetDword(key.Get(), u"A", 1), ERROR_SUCCESS);
        struct stat st{};
        ASSERT_EQ(stat((c.hive + "/Software/Modes").c_str(), &st), 0);
        EXPECT_EQ(st.st_mode & 0777, c.folder);
        ASSERT_EQ(stat((c.hive + "/Software/Modes/.values").c_str(), &st), 0);
        EXPECT_EQ(st.st_mode & 0777, c.file);
    }
    umask(oldMask);
}

TEST_F(RegistryValues, WholeKeyCallsReadAndSetManyValuesAtOnce)
{
    Key key = Create(u"Software\\Whole");
    ASSERT_EQ(SetDword(key.Get(), u"Kept", 7), ERROR_SUCCESS);
    const std::vector<reg::RegValue> values = {{u"A", REG_DWORD, {1, 0, 0, 0}}, {u"kept", REG_BINARY, {9}}};
    ASSERT_EQ(RegSetKeyValues(key.Get(), values), ERROR_SUCCESS);
    reg::ValueSet read;
    ASSERT_EQ(RegReadKeyValues(key.Get(), read), ERROR_SUCCESS);
    ASSERT_EQ(read.Values().size(), 2u);
    EXPECT_EQ(read.Find(u"KEPT")->type, DWORD(REG_BINARY)) << "an existing value is replaced, whatever the case";
    EXPECT_EQ(read.Find(u"a")->data, values[0].data);
    Key reader = Open(u"Software\\Whole", KEY_READ);
    EXPECT_EQ(RegSetKeyValues(reader.Get(), values), ERROR_ACCESS_DENIED);
}

} // namespace
} // namespace regtest
