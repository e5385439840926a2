#include "platform/registry/KeyHandles.h"

#include <mutex>
#include <unordered_map>

namespace reg {

namespace {

struct HandleTable {
    std::mutex mutex;
    std::unordered_map<std::uintptr_t, OpenKey> keys;
    // Above every predefined handle value, and a multiple of four as callers expect.
    std::uintptr_t next = std::uintptr_t{1} << 32;
};

HandleTable& Table()
{
    static HandleTable table;
    return table;
}

std::uintptr_t Number(HKEY handle)
{
    return reinterpret_cast<std::uintptr_t>(handle);
}

} // namespace

bool IsPredefinedKey(HKEY handle)
{
    return handle == HKEY_CURRENT_USER || handle == HKEY_LOCAL_MACHINE;
}

DWORD ResolveKey(HKEY handle, bool forWriting, OpenKey& key)
{
    if (IsPredefinedKey(handle)) {
        const HiveId id = handle == HKEY_CURRENT_USER ? HiveId::CurrentUser : HiveId::LocalMachine;
        key.access = KEY_ALL_ACCESS;
        return KeyFolder::OpenHive(HiveFor(id), forWriting, key.folder);
    }
    HandleTable& table = Table();
    std::lock_guard lock(table.mutex);
    const auto it = table.keys.find(Number(handle));
    if (it == table.keys.end())
        return ERROR_INVALID_HANDLE;
    key = it->second;
    return ERROR_SUCCESS;
}

HKEY AddKeyHandle(OpenKey key)
{
    HandleTable& table = Table();
    std::lock_guard lock(table.mutex);
    const std::uintptr_t number = table.next;
    table.next += 4;
    table.keys.emplace(number, std::move(key));
    return reinterpret_cast<HKEY>(number);
}

DWORD RemoveKeyHandle(HKEY handle)
{
    HandleTable& table = Table();
    std::lock_guard lock(table.mutex);
    return table.keys.erase(Number(handle)) == 1 ? ERROR_SUCCESS : ERROR_INVALID_HANDLE;
}

} // namespace reg
