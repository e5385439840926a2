#pragma once
// The files that this process has mapped into memory. Cutting such a file
// short would turn a later access to its view into a crash (SIGBUS), so size
// changes are refused while a mapping of the file exists, as on the other
// platform. Another process can still cut the file; nothing here can stop that.

#include <sys/types.h>

namespace fs::mapped {

void Add(dev_t device, ino_t inode);
void Remove(dev_t device, ino_t inode);
bool Contains(dev_t device, ino_t inode);

} // namespace fs::mapped
