#include "app/options/COptions.h"

#include "app/options/LoadedGroup.h"

namespace {

// SaveAll visits the groups in this order, the destructor in the second.
constexpr std::array kSaveOrder{
    COptions::Viewer,         COptions::DevelopMode,     COptions::EditMode,
    COptions::Generic,        COptions::FolderTree,      COptions::CategoryTree,
    COptions::CalendarView,   COptions::MoveCopy,        COptions::FileList,
    COptions::BurnBasket,     COptions::FileOperation,   COptions::Browser,
    COptions::Thumbnail,      COptions::Scanner,         COptions::Search,
    COptions::Acquire,        COptions::Display,         COptions::ColorMgt,
    COptions::Properties,     COptions::Compare,         COptions::RawProcessFileList,
    COptions::OnlineFileList, COptions::OnlineThumbnail, COptions::Media,
};
constexpr std::array kCloseOrder{
    COptions::Viewer,         COptions::EditMode,        COptions::DevelopMode,
    COptions::Generic,        COptions::Display,         COptions::FolderTree,
    COptions::CategoryTree,   COptions::CalendarView,    COptions::MoveCopy,
    COptions::FileList,       COptions::BurnBasket,      COptions::FileOperation,
    COptions::Browser,        COptions::Thumbnail,       COptions::Scanner,
    COptions::Search,         COptions::Acquire,         COptions::ColorMgt,
    COptions::Properties,     COptions::Compare,         COptions::RawProcessFileList,
    COptions::OnlineFileList, COptions::OnlineThumbnail, COptions::Media,
};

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
        handle = MakeLoadedGroup<Group>(std::forward<Args>(args)...);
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

RefCountPtr<CFileListOptions> COptions::GetFileListOptions()
{
    return Obtain(m_fileList, FileList, m_keyPath);
}

RefCountPtr<CBurnBasketOptions> COptions::GetBurnBasketOptions()
{
    return Obtain(m_burnBasket, BurnBasket, m_keyPath + u"\\BurnBasket");
}

RefCountPtr<CViewerOptions> COptions::GetViewerOptions()
{
    return Obtain(m_viewer, Viewer, m_keyPath);
}

RefCountPtr<CEditModeOptions> COptions::GetEditModeOptions()
{
    return Obtain(m_editMode, EditMode, m_keyPath);
}

RefCountPtr<CDevelopModeOptions> COptions::GetDevelopModeOptions()
{
    return Obtain(m_developMode, DevelopMode, m_keyPath);
}

RefCountPtr<CGenericOptions> COptions::GetGenericOptions()
{
    return Obtain(m_generic, Generic, m_keyPath);
}

RefCountPtr<CDisplayOptions> COptions::GetDisplayOptions()
{
    return Obtain(m_display, Display, m_keyPath);
}

RefCountPtr<CFolderTreeOptions> COptions::GetFolderTreeOptions()
{
    return Obtain(m_folderTree, FolderTree, m_keyPath);
}

RefCountPtr<CCategoryTreeOptions> COptions::GetCategoryTreeOptions()
{
    return Obtain(m_categoryTree, CategoryTree, m_keyPath);
}

RefCountPtr<CCalendarViewOptions> COptions::GetCalendarViewOptions()
{
    return Obtain(m_calendarView, CalendarView, m_keyPath);
}

RefCountPtr<CMoveCopyOptions> COptions::GetMoveCopyOptions()
{
    return Obtain(m_moveCopy, MoveCopy, m_keyPath);
}

RefCountPtr<CFileOperationOptions> COptions::GetFileOperationOptions()
{
    return Obtain(m_fileOperation, FileOperation, m_keyPath);
}

RefCountPtr<CBrowserOptions> COptions::GetBrowserOptions()
{
    return Obtain(m_browser, Browser, m_keyPath);
}

RefCountPtr<CThumbnailOptions> COptions::GetThumbnailOptions()
{
    return Obtain(m_thumbnail, Thumbnail, m_keyPath);
}

RefCountPtr<CScannerOptions> COptions::GetScannerOptions()
{
    return Obtain(m_scanner, Scanner, m_keyPath);
}

RefCountPtr<CSearchOptions> COptions::GetSearchOptions()
{
    return Obtain(m_search, Search, m_keyPath);
}

RefCountPtr<CAcquireOptions> COptions::GetAcquireOptions()
{
    return Obtain(m_acquire, Acquire, m_keyPath);
}

RefCountPtr<CColorMgtOptions> COptions::GetColorMgtOptions()
{
    return Obtain(m_colorMgt, ColorMgt, m_keyPath);
}

RefCountPtr<CPropertiesOptions> COptions::GetPropertiesOptions()
{
    return Obtain(m_properties, Properties, m_keyPath);
}

RefCountPtr<CCompareOptions> COptions::GetCompareOptions()
{
    return Obtain(m_compare, Compare, m_keyPath);
}

RefCountPtr<CFileListOptions> COptions::GetRawProcessFileListOptions()
{
    return Obtain(m_rawProcessFileList, RawProcessFileList, m_keyPath + u"\\RawProcess");
}

RefCountPtr<COnlineFileListOptions> COptions::GetOnlineFileListOptions()
{
    return Obtain(m_onlineFileList, OnlineFileList, m_keyPath, GetFileListOptions());
}

RefCountPtr<COnlineThumbnailOptions> COptions::GetOnlineThumbnailOptions()
{
    return Obtain(m_onlineThumbnail, OnlineThumbnail, m_keyPath, GetThumbnailOptions());
}

RefCountPtr<CMediaOptions> COptions::GetMediaOptions()
{
    return Obtain(m_media, Media, m_keyPath);
}
