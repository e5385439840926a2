// The second process of the registry tests. Its exit code is its result:
//   count <own> <other> <n>  writes value <own> = 1..n in Software\Contest while the
//                            other process does the same with <other>; 0 when no
//                            write of either was ever lost
//   churn                    rewrites ten large values of Software\Churn round after
//                            round until it is killed
//   machine <operation>      one operation on the machine hive, as user nobody
//                            when started as root; the operation's result code
//   write <key> <name> <n>   one value of the current user's hive; its result code

#include "platform/registry/Registry.h"
#include "platform/registry/tests/ChurnValue.h"

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <grp.h>
#include <string>
#include <thread>
#include <unistd.h>

namespace {

std::u16string Wide(const char* text)
{
    return std::u16string(text, text + std::strlen(text));
}

HKEY CreateUserKey(const char16_t* path)
{
    HKEY key = nullptr;
    RegCreateKeyExW(HKEY_CURRENT_USER, path, 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS, nullptr, &key,
                    nullptr);
    return key;
}

LSTATUS SetDword(HKEY key, const std::u16string& name, DWORD value)
{
    return RegSetValueExW(key, name.c_str(), 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value), sizeof value);
}

// The value, or 0 when it does not exist; `status` gets the result.
DWORD GetDword(HKEY key, const std::u16string& name, LSTATUS& status)
{
    DWORD value = 0, size = sizeof value;
    status = RegQueryValueExW(key, name.c_str(), nullptr, nullptr, reinterpret_cast<BYTE*>(&value), &size);
    return status == ERROR_SUCCESS ? value : 0;
}

// Waits until the other process has started too, so that the two really write at the same time.
bool MeetOther(HKEY key, const std::u16string& own, const std::u16string& other)
{
    SetDword(key, u"Ready" + own, 1);
    for (int i = 0; i < 30'000; ++i) {
        LSTATUS status = 0;
        if (GetDword(key, u"Ready" + other, status) == 1)
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return false;
}

int Count(const std::u16string& own, const std::u16string& other, DWORD n)
{
    HKEY key = CreateUserKey(u"Software\\Contest");
    if (!key || !MeetOther(key, own, other))
        return 10;
    DWORD lastOther = 0;
    for (DWORD i = 1; i <= n; ++i) {
        LSTATUS status = SetDword(key, own, i);
        if (status != ERROR_SUCCESS)
            return 11;
        if (GetDword(key, own, status) != i)
            return 12;  // the other process wrote back an older state of the key
        const DWORD seen = GetDword(key, other, status);
        if (seen < lastOther)
            return 13;
        lastOther = seen;
    }
    RegCloseKey(key);
    return 0;
}

int Churn()
{
    HKEY key = CreateUserKey(u"Software\\Churn");
    if (!key)
        return 10;
    std::vector<BYTE> first(churn::kBytes);
    DWORD size = churn::kBytes;
    DWORD round = 0;
    if (RegQueryValueExW(key, churn::Name(0).c_str(), nullptr, nullptr, first.data(), &size) == ERROR_SUCCESS)
        round = churn::RoundOf(first);
    for (;;) {
        ++round;
        for (int v = 0; v < churn::kValues; ++v) {
            const std::vector<BYTE> data = churn::Make(round, v);
            if (RegSetValueExW(key, churn::Name(v).c_str(), 0, REG_BINARY, data.data(), churn::kBytes) != 0)
                return 11;
        }
    }
}

bool DropToNobody()
{
    if (getuid() != 0)
        return true;
    return setgroups(0, nullptr) == 0 && setgid(65534) == 0 && setuid(65534) == 0;
}

// Exit code of a read that found other data than the tests stored.
constexpr int kWrongData = 101;

LSTATUS CreateMachineKey(const char16_t* path, REGSAM access)
{
    HKEY key = nullptr;
    const LSTATUS status =
        RegCreateKeyExW(HKEY_LOCAL_MACHINE, path, 0, nullptr, REG_OPTION_NON_VOLATILE, access, nullptr, &key, nullptr);
    if (key)
        RegCloseKey(key);
    return status;
}

LSTATUS OpenMachineKey(REGSAM access, DWORD* value = nullptr)
{
    HKEY key = nullptr;
    LSTATUS status = RegOpenKeyExW(HKEY_LOCAL_MACHINE, u"Software\\Seeded", 0, access, &key);
    if (status == ERROR_SUCCESS && value)
        *value = GetDword(key, u"V", status);
    if (key)
        RegCloseKey(key);
    return status;
}

LSTATUS ReadSeeded()
{
    DWORD value = 0;
    const LSTATUS status = OpenMachineKey(KEY_READ, &value);
    return status != ERROR_SUCCESS ? status : (value == 7 ? ERROR_SUCCESS : kWrongData);
}

int Machine(const std::string& operation)
{
    if (!DropToNobody())
        return 100;
    if (operation == "create")
        return CreateMachineKey(u"Software\\New", KEY_WRITE);
    if (operation == "create-existing-for-reading")
        return CreateMachineKey(u"Software\\Seeded", KEY_READ);
    if (operation == "open-for-writing")
        return OpenMachineKey(KEY_WRITE);
    if (operation == "read")
        return ReadSeeded();
    if (operation == "set-top")
        return SetDword(HKEY_LOCAL_MACHINE, u"V", 1);
    if (operation == "delete")
        return RegDeleteKeyW(HKEY_LOCAL_MACHINE, u"Software\\Seeded");
    if (operation == "delete-value")
        return RegDeleteValueW(HKEY_LOCAL_MACHINE, u"Top");
    return 99;
}

int Write(const char* path, const char* name, DWORD value)
{
    HKEY key = CreateUserKey(Wide(path).c_str());
    if (!key)
        return 10;
    const LSTATUS status = SetDword(key, Wide(name), value);
    RegCloseKey(key);
    return static_cast<int>(status);
}

} // namespace

int main(int argc, char** argv)
{
    const std::string mode = argc > 1 ? argv[1] : "";
    if (mode == "count" && argc == 5)
        return Count(Wide(argv[2]), Wide(argv[3]), static_cast<DWORD>(std::atol(argv[4])));
    if (mode == "churn")
        return Churn();
    if (mode == "machine" && argc == 3)
        return Machine(argv[2]);
    if (mode == "write" && argc == 5)
        return Write(argv[2], argv[3], static_cast<DWORD>(std::atol(argv[4])));
    return 99;
}
