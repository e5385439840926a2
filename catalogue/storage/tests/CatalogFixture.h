#pragma once
// A fresh catalogue folder and fresh settings hives per test, removed afterwards.

#include "catalogue/storage/DBConnectionCore.h"
#include "catalogue/storage/DBResult.h"
#include "platform/registry/testsupport/TestHives.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>
#include <sys/types.h>
#include <unistd.h>

namespace cattest {

class CatalogFixture : public ::testing::Test {
protected:
    CatalogFixture();
    ~CatalogFixture() override;

    // The catalogue folder (no separator at the end), wide and narrow.
    std::u16string Path() const;
    const std::string& PathA() const { return m_folder; }
    std::string File(const std::string& name) const { return m_folder + "/" + name; }
    // Creates the catalogue and leaves `core` connected in `mode`.
    void CreateAndConnect(CDBConnectionCore& core, DWORD mode = CDBConnectionCore::kShared);

    // Empties the process's notification queue. A pop holds back a repeat of
    // the last delivered mask for a while, so a notification with a mask no
    // table raises is delivered first: what follows is delivered at once.
    static void DrainNotifications(CDBConnectionCore& core);

    // The engine settings value "RebuildIndexes" (0 when absent).
    static DWORD RebuildRequested();
    static void RequestRebuild(DWORD value);

private:
    regtest::TestHives m_hives{"korvane-catalogue"};
    std::string m_root;
    std::string m_folder;
};

// A child process running `body`, whose result is its exit status.
template <class Body>
pid_t StartChild(Body body) {
    const pid_t pid = ::fork();
    if (pid == 0)
        ::_exit(body());
    return pid;
}

// The exit status of a child; -1 when it did not exit.
int WaitChild(pid_t pid);

template <class Body>
int InChild(Body body) {
    return WaitChild(StartChild(body));
}

// Runs `body(core, child)` in `children` processes at once, each with its own
// shared connection to the catalogue at `path`, giving the exit status (1 when
// the connection failed); true when every child exited with 0.
template <class Body>
bool InConnectedChildren(const std::u16string& path, int children, Body body) {
    std::vector<pid_t> pids;
    for (int child = 0; child < children; ++child)
        pids.push_back(StartChild([&] {
            CDBConnectionCore core;
            return core.Connect(path.c_str(), CDBConnectionCore::kShared) == dbresult::kDone ? body(core, child) : 1;
        }));
    bool allExited = true;
    for (const pid_t pid : pids)
        allExited = WaitChild(pid) == 0 && allExited;
    return allExited;
}

} // namespace cattest
