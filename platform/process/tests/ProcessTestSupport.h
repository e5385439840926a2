#pragma once
// Shared helpers of the process tests: a temporary folder, the helper program
// and ways to see the state of our children.

#include "platform/process/ChildProcess.h"

#include <filesystem>
#include <string>
#include <sys/types.h>
#include <vector>

namespace proctest {

// A fresh folder that everyone may traverse (a test runs a program in it as
// another user), removed with its contents at the end.
class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    const std::filesystem::path& Path() const { return m_path; }
    std::string operator/(const std::string& name) const { return (m_path / name).string(); }

private:
    std::filesystem::path m_path;
};

// Owns a started child for one test. A child still running at the end is
// killed, so that a failing test cannot leave a helper behind that keeps the
// test runner's output pipe open.
class ChildGuard {
public:
    explicit ChildGuard(proc::ChildProcess* child = nullptr) : m_child(child) {}
    ~ChildGuard();
    ChildGuard(const ChildGuard&) = delete;
    ChildGuard& operator=(const ChildGuard&) = delete;
    proc::ChildProcess* operator->() const { return m_child; }
    proc::ChildProcess* get() const { return m_child; }
    proc::ChildProcess** out() { return &m_child; }

private:
    proc::ChildProcess* m_child;
};

// The helper program built beside the tests, and a copy of it under another
// file name in `folder`, so that processes can be found by a name no one else
// uses.
std::string HelperPath();
std::string CopyHelper(const std::filesystem::path& folder, const std::string& fileName);

// A copy of the helper in our own program folder, the only folder whose
// programs count as peers; removed at the end.
class OwnFolderCopy {
public:
    explicit OwnFolderCopy(const std::string& fileName);
    ~OwnFolderCopy();
    OwnFolderCopy(const OwnFolderCopy&) = delete;
    OwnFolderCopy& operator=(const OwnFolderCopy&) = delete;
    const std::string& Path() const { return m_path; }

private:
    std::string m_path;
};

// Starts the helper program at `program` in hold mode and returns once it has
// created `readyFile`.
void StartHeld(const std::string& program, const std::string& readyFile, ChildGuard& child);

// Waits (up to ten seconds) until a helper has created the file.
bool WaitForFile(const std::string& path);
std::string ReadFile(const std::string& path);

// Our direct children with their state letters ('S', 'Z', ...).
std::vector<std::pair<pid_t, char>> OwnChildren();

// A helper copy run as user nobody in `hold` mode; the caller kills and reaps it.
pid_t StartHeldAsNobody(const std::string& program, const std::string& readyFile);

} // namespace proctest
