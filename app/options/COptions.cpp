#include "app/options/COptions.h"

#include <memory>

namespace {

// SaveAll visits the groups in this order, the destructor in the second.
constexpr std::array kSaveOrder{COptions::FileOperation, COptions::Media};
constexpr std::array kCloseOrder{COptions::FileOperation, COptions::Media};

} // namespace

COptions::COptions(std::u16string keyPath) : m_keyPath(std::move(keyPath)) {}

COptions::~COptions()
{
    for (const MadeGroup& made : Made(kCloseOrder))
        if (made.group->SavesWhenClosed())
            SaveLocked(made);
}

template <class Group, class... Args>
RefCountPtr<Group> COptions::Obtain(RefCountPtr<Group>& handle, GroupId id, Args&&... args)
{
    std::lock_guard guard(m_creation);
    if (!handle) {
        auto group = std::make_unique<Group>(std::forward<Args>(args)...);
        group->Load();
        handle = RefCountPtr<Group>(group.release());
        m_made[id] = {handle.Get(), &handle.GetRep()->Section()};
    }
    return handle;
}

template <std::size_t N>
std::vector<COptions::MadeGroup> COptions::Made(const std::array<GroupId, N>& order)
{
    std::lock_guard guard(m_creation);
    std::vector<MadeGroup> made;
    for (const GroupId id : order)
        if (m_made[id].group != nullptr)
            made.push_back(m_made[id]);
    return made;
}

bool COptions::SaveLocked(const MadeGroup& made)
{
    EnterCriticalSection(made.lock);
    const bool saved = made.group->Save();
    LeaveCriticalSection(made.lock);
    return saved;
}

bool COptions::SaveAll()
{
    bool saved = true;
    for (const MadeGroup& made : Made(kSaveOrder))
        saved = SaveLocked(made) && saved;
    return saved;
}

RefCountPtr<CFileOperationOptions> COptions::GetFileOperationOptions()
{
    return Obtain(m_fileOperation, FileOperation, m_keyPath);
}

RefCountPtr<CMediaOptions> COptions::GetMediaOptions()
{
    return Obtain(m_media, Media, m_keyPath);
}
