#pragma once
// A group made, loaded from the store and put behind a counted handle, as
// the containers of groups hand them out.

#include "core/locks/RefCountPtr.h"

#include <memory>
#include <utility>

template <class Group, class... Args>
RefCountPtr<Group> MakeLoadedGroup(Args&&... args)
{
    auto group = std::make_unique<Group>(std::forward<Args>(args)...);
    group->Load();
    return RefCountPtr<Group>(group.release());
}
