// Change notification on a key.

#include "platform/registry/Registry.h"

#include "platform/registry/ChangeNotifier.h"
#include "platform/registry/KeyHandles.h"

using namespace reg;

LSTATUS RegNotifyChangeKeyValue(HKEY key, BOOL watchSubtree, DWORD filter, HANDLE event, BOOL async)
{
    constexpr DWORD kKnownFilters = REG_NOTIFY_CHANGE_NAME | REG_NOTIFY_CHANGE_ATTRIBUTES |
                                    REG_NOTIFY_CHANGE_LAST_SET | REG_NOTIFY_CHANGE_SECURITY;
    if (filter == 0 || (filter & ~kKnownFilters) != 0 || (async && !event))
        return ERROR_INVALID_PARAMETER;
    OpenKey open;
    DWORD status = ResolveKey(key, false, open);
    if (status == ERROR_SUCCESS)
        status = CheckAccess(open, KEY_NOTIFY);
    if (status != ERROR_SUCCESS)
        return status;
    ChangeNotifier& notifier = ChangeNotifier::Instance();
    return async ? notifier.Arm(*open.folder, watchSubtree != FALSE, filter, event, key)
                 : notifier.Wait(*open.folder, watchSubtree != FALSE, filter, key);
}
