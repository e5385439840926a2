#include "platform/registry/KeyTree.h"

#include <algorithm>

namespace reg {

namespace {

// Sub-keys that another process adds while the tree is being deleted are
// deleted in the next round; the bound keeps a steady stream from looping for ever.
constexpr int kDeleteRounds = 16;

KeyPathPart PartOf(const KeyFolder::SubKey& subKey)
{
    return KeyPathPart{subKey.name, subKey.folder};
}

DWORD DeleteOne(KeyFolder& parent, const KeyFolder::SubKey& subKey)
{
    std::shared_ptr<KeyFolder> child;
    DWORD status = parent.Open({PartOf(subKey)}, false, child);
    if (status == ERROR_SUCCESS)
        status = DeleteSubKeys(*child);
    if (status == ERROR_SUCCESS)
        status = parent.DeleteSubKey(PartOf(subKey));
    // Gone already: someone else deleted it meanwhile, which is what was wanted.
    return status == ERROR_FILE_NOT_FOUND || status == ERROR_KEY_DELETED ? ERROR_SUCCESS : status;
}

DWORD CopyValues(const KeyFolder& source, KeyFolder& destination)
{
    ValueSet values;
    if (const DWORD status = source.ReadValues(values); status != ERROR_SUCCESS)
        return status;
    if (values.Values().empty())
        return ERROR_SUCCESS;
    return destination.ChangeValues([&](ValueSet& target) {
        for (const RegValue& v : values.Values())
            target.Set(v.name, v.type, v.data.data(), v.data.size());
        return ERROR_SUCCESS;
    });
}

DWORD CopyInto(KeyFolder& source, KeyFolder& destination, std::vector<KeyFolder::Identity>& made)
{
    if (const DWORD status = CopyValues(source, destination); status != ERROR_SUCCESS)
        return status;
    std::vector<KeyFolder::SubKey> subKeys;
    if (const DWORD status = source.ListSubKeys(subKeys); status != ERROR_SUCCESS)
        return status;
    for (const KeyFolder::SubKey& subKey : subKeys) {
        std::shared_ptr<KeyFolder> from, to;
        if (source.Open({PartOf(subKey)}, false, from) != ERROR_SUCCESS)
            continue;  // deleted since it was listed
        if (std::find(made.begin(), made.end(), from->Id()) != made.end())
            continue;
        const DWORD status = destination.Open({KeyPathPart{subKey.name, FolderNameOf(subKey.name)}}, true, to);
        if (status != ERROR_SUCCESS)
            return status;
        made.push_back(to->Id());
        if (const DWORD copied = CopyInto(*from, *to, made); copied != ERROR_SUCCESS)
            return copied;
    }
    return ERROR_SUCCESS;
}

} // namespace

DWORD DeleteSubKeys(KeyFolder& key)
{
    for (int round = 0; round < kDeleteRounds; ++round) {
        std::vector<KeyFolder::SubKey> subKeys;
        if (const DWORD status = key.ListSubKeys(subKeys); status != ERROR_SUCCESS || subKeys.empty())
            return status;
        for (const KeyFolder::SubKey& subKey : subKeys) {
            if (const DWORD status = DeleteOne(key, subKey); status != ERROR_SUCCESS)
                return status;
        }
    }
    return ERROR_ACCESS_DENIED;
}

DWORD CopyTree(KeyFolder& source, KeyFolder& destination)
{
    std::vector<KeyFolder::Identity> made{destination.Id()};
    return CopyInto(source, destination, made);
}

} // namespace reg
