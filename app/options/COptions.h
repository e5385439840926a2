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

#include "app/options/CAcquireOptions.h"
#include "app/options/CBrowserOptions.h"
#include "app/options/CBurnBasketOptions.h"
#include "app/options/CCalendarViewOptions.h"
#include "app/options/CCategoryTreeOptions.h"
#include "app/options/CColorMgtOptions.h"
#include "app/options/CCompareOptions.h"
#include "app/options/CDevelopModeOptions.h"
#include "app/options/CDisplayOptions.h"
#include "app/options/CEditModeOptions.h"
#include "app/options/CFileListOptions.h"
#include "app/options/CFileOperationOptions.h"
#include "app/options/CFolderTreeOptions.h"
#include "app/options/CGenericOptions.h"
#include "app/options/CMediaOptions.h"
#include "app/options/CMoveCopyOptions.h"
#include "app/options/COnlineFileListOptions.h"
#include "app/options/COnlineThumbnailOptions.h"
#include "app/options/CPropertiesOptions.h"
#include "app/options/CScannerOptions.h"
#include "app/options/CSearchOptions.h"
#include "app/options/CThumbnailOptions.h"
#include "app/options/CViewerOptions.h"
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

    RefCountPtr<CFileListOptions> GetFileListOptions();
    RefCountPtr<CBurnBasketOptions> GetBurnBasketOptions();
    RefCountPtr<CViewerOptions> GetViewerOptions();
    RefCountPtr<CEditModeOptions> GetEditModeOptions();
    RefCountPtr<CDevelopModeOptions> GetDevelopModeOptions();
    RefCountPtr<CGenericOptions> GetGenericOptions();
    RefCountPtr<CDisplayOptions> GetDisplayOptions();
    RefCountPtr<CFolderTreeOptions> GetFolderTreeOptions();
    RefCountPtr<CCategoryTreeOptions> GetCategoryTreeOptions();
    RefCountPtr<CCalendarViewOptions> GetCalendarViewOptions();
    RefCountPtr<CMoveCopyOptions> GetMoveCopyOptions();
    RefCountPtr<CFileOperationOptions> GetFileOperationOptions();
    RefCountPtr<CBrowserOptions> GetBrowserOptions();
    RefCountPtr<CThumbnailOptions> GetThumbnailOptions();
    RefCountPtr<CScannerOptions> GetScannerOptions();
    RefCountPtr<CSearchOptions> GetSearchOptions();
    RefCountPtr<CAcquireOptions> GetAcquireOptions();
    RefCountPtr<CColorMgtOptions> GetColorMgtOptions();
    RefCountPtr<CPropertiesOptions> GetPropertiesOptions();
    RefCountPtr<CCompareOptions> GetCompareOptions();
    RefCountPtr<CFileListOptions> GetRawProcessFileListOptions();
    RefCountPtr<COnlineFileListOptions> GetOnlineFileListOptions();
    RefCountPtr<COnlineThumbnailOptions> GetOnlineThumbnailOptions();
    RefCountPtr<CMediaOptions> GetMediaOptions();

    // Saves every group made so far; false when any save failed.
    bool SaveAll();

    const std::u16string& KeyPath() const { return m_keyPath; }

    enum GroupId : std::size_t {
        FileList,
        BurnBasket,
        Viewer,
        EditMode,
        DevelopMode,
        Generic,
        Display,
        FolderTree,
        CategoryTree,
        CalendarView,
        MoveCopy,
        FileOperation,
        Browser,
        Thumbnail,
        Scanner,
        Search,
        Acquire,
        ColorMgt,
        Properties,
        Compare,
        RawProcessFileList,
        OnlineFileList,
        OnlineThumbnail,
        Media,
        GroupCount
    };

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

    RefCountPtr<CFileListOptions> m_fileList;
    RefCountPtr<CBurnBasketOptions> m_burnBasket;
    RefCountPtr<CViewerOptions> m_viewer;
    RefCountPtr<CEditModeOptions> m_editMode;
    RefCountPtr<CDevelopModeOptions> m_developMode;
    RefCountPtr<CGenericOptions> m_generic;
    RefCountPtr<CDisplayOptions> m_display;
    RefCountPtr<CFolderTreeOptions> m_folderTree;
    RefCountPtr<CCategoryTreeOptions> m_categoryTree;
    RefCountPtr<CCalendarViewOptions> m_calendarView;
    RefCountPtr<CMoveCopyOptions> m_moveCopy;
    RefCountPtr<CFileOperationOptions> m_fileOperation;
    RefCountPtr<CBrowserOptions> m_browser;
    RefCountPtr<CThumbnailOptions> m_thumbnail;
    RefCountPtr<CScannerOptions> m_scanner;
    RefCountPtr<CSearchOptions> m_search;
    RefCountPtr<CAcquireOptions> m_acquire;
    RefCountPtr<CColorMgtOptions> m_colorMgt;
    RefCountPtr<CPropertiesOptions> m_properties;
    RefCountPtr<CCompareOptions> m_compare;
    RefCountPtr<CFileListOptions> m_rawProcessFileList;
    RefCountPtr<COnlineFileListOptions> m_onlineFileList;
    RefCountPtr<COnlineThumbnailOptions> m_onlineThumbnail;
    RefCountPtr<CMediaOptions> m_media;
};
