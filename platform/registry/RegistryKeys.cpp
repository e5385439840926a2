// Opening, closing, enumerating, deleting and copying keys.

#include "platform/registry/Registry.h"

#include "platform/registry/ChangeNotifier.h"
#include "platform/registry/KeyHandles.h"
#include "platform/registry/KeyTree.h"
#include "platform/registry/OutputBuffers.h"

#include <algorithm>

using namespace reg;

namespace {

constexpr REGSAM kWriteRights = KEY_SET_VALUE | KEY_CREATE_SUB_KEY;

// A handle that may write is only given out for a key the process may write,
// so that a refused write shows when the key is opened.
DWORD HandOut(std::shared_ptr<KeyFolder> folder, REGSAM access, PHKEY result)
{
    if ((access & kWriteRights) != 0 && !folder->MayWrite())
        return ERROR_ACCESS_DENIED;
    *result = AddKeyHandle(OpenKey{std::move(folder), access});
    return ERROR_SUCCESS;
}

// Opens the key that holds the last name of `parts` and drops that name into `last`.
DWORD OpenParent(const OpenKey& key, std::vector<KeyPathPart> parts, std::shared_ptr<KeyFolder>& parent,
                 KeyPathPart& last)
{
    if (parts.empty())
        return ERROR_INVALID_PARAMETER;
    last = std::move(parts.back());
    parts.pop_back();
    return key.folder->Open(parts, false, parent);
}

// Keys have no class here: an empty one is reported.
void ReportNoClass(WCHAR* keyClass, DWORD* classChars)
{
    if (keyClass && classChars && *classChars > 0)
        keyClass[0] = u'\0';
    if (classChars)
        *classChars = 0;
}

// Deletes everything below the key and all its values; the key stays.
DWORD EmptyKey(KeyFolder& key)
{
    const DWORD status = DeleteSubKeys(key);
    if (status != ERROR_SUCCESS)
        return status;
    return key.ChangeValues([](ValueSet& values) {
        values.Clear();
        return ERROR_SUCCESS;
    });
}

void Put(DWORD* out, DWORD value)
{
    if (out)
        *out = value;
}

} // namespace

LSTATUS RegCreateKeyExW(HKEY key, const WCHAR* subKey, DWORD, WCHAR*, DWORD options, REGSAM access,
                        const void*, PHKEY result, DWORD* disposition)
{
    if (!result || options != REG_OPTION_NON_VOLATILE)
        return ERROR_INVALID_PARAMETER;
    std::vector<KeyPathPart> parts;
    OpenKey parent;
    DWORD status = SplitKeyPath(subKey, parts);
    if (status == ERROR_SUCCESS)
        status = ResolveKey(key, true, parent);
    if (status != ERROR_SUCCESS)
        return status;
    // Only a handle that may create sub-keys makes missing ones.
    const bool mayCreate = CheckAccess(parent, KEY_CREATE_SUB_KEY) == ERROR_SUCCESS;
    std::shared_ptr<KeyFolder> folder;
    bool created = false;
    status = parent.folder->Open(parts, mayCreate, folder, &created);
    if (status == ERROR_FILE_NOT_FOUND && !mayCreate)
        return ERROR_ACCESS_DENIED;
    if (status == ERROR_SUCCESS)
        status = HandOut(std::move(folder), access, result);
    if (status == ERROR_SUCCESS)
        Put(disposition, created ? REG_CREATED_NEW_KEY : REG_OPENED_EXISTING_KEY);
    return status;
}

LSTATUS RegOpenKeyExW(HKEY key, const WCHAR* subKey, DWORD options, REGSAM access, PHKEY result)
{
    if (!result || options != 0)
        return ERROR_INVALID_PARAMETER;
    std::vector<KeyPathPart> parts;
    OpenKey parent;
    DWORD status = SplitKeyPath(subKey, parts);
    if (status == ERROR_SUCCESS)
        status = ResolveKey(key, false, parent);
    std::shared_ptr<KeyFolder> folder;
    if (status == ERROR_SUCCESS)
        status = parent.folder->Open(parts, false, folder);
    return status == ERROR_SUCCESS ? HandOut(std::move(folder), access, result) : status;
}

LSTATUS RegCloseKey(HKEY key)
{
    if (IsPredefinedKey(key))
        return ERROR_SUCCESS;
    const DWORD status = RemoveKeyHandle(key);
    if (status == ERROR_SUCCESS)
        EndChangeWaitsOf(key);
    return status;
}

LSTATUS RegDeleteKeyW(HKEY key, const WCHAR* subKey)
{
    if (!subKey || !*subKey)
        return ERROR_INVALID_PARAMETER;
    std::vector<KeyPathPart> parts;
    OpenKey base;
    DWORD status = SplitKeyPath(subKey, parts);
    if (status == ERROR_SUCCESS)
        status = ResolveKey(key, true, base);
    std::shared_ptr<KeyFolder> parent;
    KeyPathPart last;
    if (status == ERROR_SUCCESS)
        status = OpenParent(base, std::move(parts), parent, last);
    return status == ERROR_SUCCESS ? parent->DeleteSubKey(last) : status;
}

LSTATUS RegDeleteTreeW(HKEY key, const WCHAR* subKey)
{
    std::vector<KeyPathPart> parts;
    OpenKey base;
    DWORD status = SplitKeyPath(subKey, parts);
    if (status == ERROR_SUCCESS)
        status = ResolveKey(key, true, base);
    if (status == ERROR_SUCCESS)
        status = CheckAccess(base, KEY_ENUMERATE_SUB_KEYS | KEY_QUERY_VALUE | (parts.empty() ? KEY_SET_VALUE : 0));
    if (status != ERROR_SUCCESS)
        return status;
    if (parts.empty())
        return EmptyKey(*base.folder);
    std::shared_ptr<KeyFolder> target, parent;
    KeyPathPart last;
    status = base.folder->Open(parts, false, target);
    if (status == ERROR_SUCCESS)
        status = DeleteSubKeys(*target);
    if (status == ERROR_SUCCESS)
        status = OpenParent(base, std::move(parts), parent, last);
    return status == ERROR_SUCCESS ? parent->DeleteSubKey(last) : status;
}

LSTATUS RegCopyTreeW(HKEY source, const WCHAR* subKey, HKEY destination)
{
    std::vector<KeyPathPart> parts;
    OpenKey from, to;
    DWORD status = SplitKeyPath(subKey, parts);
    if (status == ERROR_SUCCESS)
        status = ResolveKey(source, false, from);
    if (status == ERROR_SUCCESS)
        status = ResolveKey(destination, true, to);
    if (status == ERROR_SUCCESS)
        status = CheckAccess(from, KEY_QUERY_VALUE | KEY_ENUMERATE_SUB_KEYS);
    if (status == ERROR_SUCCESS)
        status = CheckAccess(to, kWriteRights);
    std::shared_ptr<KeyFolder> folder;
    if (status == ERROR_SUCCESS)
        status = from.folder->Open(parts, false, folder);
    return status == ERROR_SUCCESS ? CopyTree(*folder, *to.folder) : status;
}

LSTATUS RegFlushKey(HKEY key)
{
    OpenKey open;
    const DWORD status = ResolveKey(key, false, open);
    return status == ERROR_SUCCESS ? open.folder->Flush() : status;
}

LSTATUS RegEnumKeyExW(HKEY key, DWORD index, WCHAR* name, DWORD* nameChars, DWORD*, WCHAR* keyClass,
                      DWORD* classChars, FILETIME* lastWriteTime)
{
    if (!name || !nameChars)
        return ERROR_INVALID_PARAMETER;
    OpenKey open;
    DWORD status = ResolveKey(key, false, open);
    if (status == ERROR_SUCCESS)
        status = CheckAccess(open, KEY_ENUMERATE_SUB_KEYS);
    std::vector<KeyFolder::SubKey> subKeys;
    if (status == ERROR_SUCCESS)
        status = open.folder->ListSubKeys(subKeys);
    if (status != ERROR_SUCCESS)
        return status;
    if (index >= subKeys.size())
        return ERROR_NO_MORE_ITEMS;
    if ((status = CopyName(subKeys[index].name, name, nameChars)) != ERROR_SUCCESS)
        return status;
    ReportNoClass(keyClass, classChars);
    if (lastWriteTime)
        *lastWriteTime = open.folder->SubKeyLastWriteTime(subKeys[index]);
    return ERROR_SUCCESS;
}

LSTATUS RegQueryInfoKeyW(HKEY key, WCHAR* keyClass, DWORD* classChars, DWORD*, DWORD* subKeys,
                         DWORD* maxSubKeyChars, DWORD* maxClassChars, DWORD* values, DWORD* maxValueNameChars,
                         DWORD* maxValueBytes, DWORD* securityDescriptorBytes, FILETIME* lastWriteTime)
{
    OpenKey open;
    DWORD status = ResolveKey(key, false, open);
    if (status == ERROR_SUCCESS)
        status = CheckAccess(open, KEY_QUERY_VALUE);
    std::vector<KeyFolder::SubKey> keys;
    ValueSet set;
    if (status == ERROR_SUCCESS)
        status = open.folder->ListSubKeys(keys);
    if (status == ERROR_SUCCESS)
        status = open.folder->ReadValues(set);
    if (status != ERROR_SUCCESS)
        return status;
    DWORD longestKey = 0, longestName = 0, largestData = 0;
    for (const KeyFolder::SubKey& k : keys)
        longestKey = std::max<DWORD>(longestKey, static_cast<DWORD>(k.name.size()));
    for (const RegValue& v : set.Values()) {
        longestName = std::max<DWORD>(longestName, static_cast<DWORD>(v.name.size()));
        largestData = std::max<DWORD>(largestData, static_cast<DWORD>(v.data.size()));
    }
    ReportNoClass(keyClass, classChars);
    Put(subKeys, static_cast<DWORD>(keys.size()));
    Put(maxSubKeyChars, longestKey);
    Put(maxClassChars, 0);
    Put(values, static_cast<DWORD>(set.Values().size()));
    Put(maxValueNameChars, longestName);
    Put(maxValueBytes, largestData);
    Put(securityDescriptorBytes, 0);
    if (lastWriteTime)
        *lastWriteTime = open.folder->LastWriteTime();
    return ERROR_SUCCESS;
}
