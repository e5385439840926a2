#pragma once
// Both hives of the store in a fresh temporary folder for as long as the
// object lives. Child processes started meanwhile inherit the same hives
// through the environment. The folder goes afterwards with everything in it,
// folders a test made read-only included.

#include <string>

namespace regtest {

class TestHives {
public:
    // `name` starts the temporary folder's name, to tell suites apart.
    explicit TestHives(const std::string& name = "korvane-registry");
    ~TestHives();
    TestHives(const TestHives&) = delete;
    TestHives& operator=(const TestHives&) = delete;

    // False when no temporary folder could be made (the environment is then untouched).
    bool IsValid() const { return !m_folder.empty(); }
    const std::string& Folder() const { return m_folder; }
    std::string UserHive() const { return m_folder + "/user"; }
    std::string MachineHive() const { return m_folder + "/machine"; }

private:
    std::string m_folder;
};

// Removes a folder tree, making its folders writable first.
void RemoveTree(const std::string& path);

} // namespace regtest
