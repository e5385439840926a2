#pragma once
// The option groups of one window set over one registry key path. Each group
// is made and loaded the first time it is asked for and handed out as a
// counted handle whose shared block carries the group's lock; callers read
// and change a group only through a RefCountPtrLock on that handle.
//
// Handles share ownership of their group, so a holder that outlives the
// container (a data manager keeping the colour settings of a dialog's
// container) still holds a live group. Groups are made under a mutex, so
// getters may be called from any thread; saving takes one group's lock at a
// time and never holds the mutex meanwhile.

#include "app/options/CFileOperationOptions.h"
#include "app/options/CMediaOptions.h"
#include "core/locks/RefCountPtr.h"
#include "core/locks/RefCountPtrLock.h"

#include <array>
#include <mutex>
#include <string>

class COptions {
public:
    explicit COptions(std::u16string keyPath);
    // Saves the groups that save when closed (every one but the viewer,
    // develop-mode and edit-mode groups), then lets go of the handles.
    virtual ~COptions();
    COptions(const COptions&) = delete;
    COptions& operator=(const COptions&) = delete;

    RefCountPtr<CFileOperationOptions> GetFileOperationOptions();
    RefCountPtr<CMediaOptions> GetMediaOptions();

    // Saves every group made so far; false when any save failed.
    bool SaveAll();

    const std::u16string& KeyPath() const { return m_keyPath; }

    enum GroupId : std::size_t { FileOperation, Media, GroupCount };

private:
    struct MadeGroup {
        COptionsTemplate* group = nullptr;
        CRITICAL_SECTION* lock = nullptr;
    };

    template <class Group, class... Args>
    RefCountPtr<Group> Obtain(RefCountPtr<Group>& handle, GroupId id, Args&&... args);
    // The groups made so far, in the given order.
    template <std::size_t N>
    std::vector<MadeGroup> Made(const std::array<GroupId, N>& order);
    static bool SaveLocked(const MadeGroup& made);

    std::u16string m_keyPath;
    std::recursive_mutex m_creation;
    std::array<MadeGroup, GroupCount> m_made{};

    RefCountPtr<CFileOperationOptions> m_fileOperation;
    RefCountPtr<CMediaOptions> m_media;
};
