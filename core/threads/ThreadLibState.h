#pragma once
// The thread library's process-wide state, shared by its source files. One
// lock guards the table and every record, so a message hand-over, a thread's
// end and a shutdown never see each other half done; nobody sleeps while
// holding it except inside a condition wait, which releases it.

#include "core/threads/ThreadTable.h"

#include <mutex>

namespace ThreadLib::detail {

using Lock = std::unique_lock<std::mutex>;

struct State {
    std::mutex lock;
    ThreadTable table;
    std::shared_ptr<ThreadRecord> initialRecord;
};

// Never destroyed, so that a thread still finishing while the process exits
// does not find it gone.
State& TheState();

// With the lock held: the calling thread's record, or null when it is not known.
std::shared_ptr<ThreadRecord> FindSelf();

// With the lock held: forgets the record and wakes every thread that waits
// for it to receive or reply; each of them gets its own id back.
void EndRecord(const std::shared_ptr<ThreadRecord>& record);

} // namespace ThreadLib::detail
