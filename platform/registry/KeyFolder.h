#pragma once
// One open key: its folder, held open so that the key stays the same key while
// it is in use and its deletion is noticed (ERROR_KEY_DELETED) instead of a
// re-created key of the same name being changed by mistake. Sub-keys are the
// folders inside it, found whatever their case; the key's own files inside it
// start with '.'.

#include "platform/registry/Hive.h"
#include "platform/registry/KeyName.h"
#include "platform/registry/UniqueFd.h"
#include "platform/registry/ValueSet.h"
#include "platform/types/WinTypes.h"

#include <functional>
#include <memory>
#include <string>
#include <sys/types.h>
#include <vector>

namespace reg {

class KeyFolder : public std::enable_shared_from_this<KeyFolder> {
public:
    struct SubKey {
        std::u16string name;
        std::string folder;
    };
    struct Identity {
        dev_t device = 0;
        ino_t inode = 0;
        friend bool operator==(const Identity&, const Identity&) = default;
    };

    // The top key of a hive; `create` makes the hive's folder when it is missing.
    static DWORD OpenHive(const Hive& hive, bool create, std::shared_ptr<KeyFolder>& key);

    // Walks `path` down from this key; with `create`, missing keys are made and
    // `created` tells whether the last one was new.
    DWORD Open(const std::vector<KeyPathPart>& path, bool create, std::shared_ptr<KeyFolder>& key,
               bool* created = nullptr);

    DWORD ReadValues(ValueSet& values) const;
    // Runs `change` on the current values under the key's lock and stores the
    // result, unless `change` fails; its result is returned.
    DWORD ChangeValues(const std::function<DWORD(ValueSet&)>& change) const;

    // Sub-keys in case-insensitive name order.
    DWORD ListSubKeys(std::vector<SubKey>& subKeys) const;
    // Deletes a sub-key that has no sub-keys of its own.
    DWORD DeleteSubKey(const KeyPathPart& name) const;

    DWORD Flush() const;
    bool MayWrite() const;
    bool Deleted() const;
    FILETIME LastWriteTime() const;
    FILETIME SubKeyLastWriteTime(const SubKey& subKey) const;
    Identity Id() const;
    const std::string& Path() const { return m_path; }

private:
    KeyFolder(UniqueFd fd, std::string path, const Hive& hive);

    DWORD OpenChild(const KeyPathPart& part, bool create, std::shared_ptr<KeyFolder>& child, bool& created) const;
    DWORD OpenExisting(const KeyPathPart& part, std::shared_ptr<KeyFolder>& child) const;
    DWORD FindChild(const KeyPathPart& part, std::string& folder) const;
    DWORD RemoveEmptyChild(const std::string& folder) const;
    DWORD Missing() const { return Deleted() ? ERROR_KEY_DELETED : ERROR_FILE_NOT_FOUND; }

    UniqueFd m_fd;
    std::string m_path;
    Hive m_hive;
};

} // namespace reg
