#include "platform/fs/MappedFiles.h"

#include <map>
#include <mutex>
#include <utility>

namespace fs::mapped {
namespace {

struct Registry {
    std::mutex mutex;
    std::map<std::pair<dev_t, ino_t>, int> counts;
};

// Never destroyed: a mapping released by another static object's destructor
// at exit must still find it.
Registry& Files()
{
    static auto* registry = new Registry;
    return *registry;
}

} // namespace

void Add(dev_t device, ino_t inode)
{
    Registry& files = Files();
    const std::lock_guard lock(files.mutex);
    ++files.counts[{device, inode}];
}

void Remove(dev_t device, ino_t inode)
{
    Registry& files = Files();
    const std::lock_guard lock(files.mutex);
    const auto it = files.counts.find({device, inode});
    if (it != files.counts.end() && --it->second == 0)
        files.counts.erase(it);
}

bool Contains(dev_t device, ino_t inode)
{
    Registry& files = Files();
    const std::lock_guard lock(files.mutex);
    return files.counts.count({device, inode}) != 0;
}

} // namespace fs::mapped
