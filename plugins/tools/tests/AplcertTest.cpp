#include "plugins/certificate/PicCertificate.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <sstream>
#include <vector>
#include <filesystem>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Runs the tool with `arguments` separated by spaces; its exit code.
int RunTool(const std::string& arguments)
{
    std::vector<std::string> words{APLCERT_PATH};
    std::stringstream split(arguments);
    for (std::string word; split >> word;)
        words.push_back(word);
    std::vector<char*> argv;
    for (std::string& word : words)
        argv.push_back(word.data());
    argv.push_back(nullptr);
    const pid_t child = ::fork();
    if (child == 0) {
        ::freopen("/dev/null", "w", stdout);
        ::freopen("/dev/null", "w", stderr);
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(Aplcert, MakesAKeyCertifiesShowsAndRemoves)
{
    char folder[] = "/tmp/korvane-aplcert-XXXXXX";
    ASSERT_TRUE(::mkdtemp(folder));
    const std::string key = std::string(folder) + "/maker.pem";
    const std::string module = std::string(folder) + "/module.apl";
    std::filesystem::copy_file("/proc/self/exe", module);

    ASSERT_EQ(RunTool("keygen " + key), 0);
    EXPECT_EQ(std::filesystem::status(key).permissions() & std::filesystem::perms::group_read,
              std::filesystem::perms::none);
    EXPECT_NE(RunTool("keygen " + key), 0); // never overwrites a key
    EXPECT_NE(RunTool("sign --key " + key + " --developer Maker --types ZZ " + module), 0);
    ASSERT_EQ(RunTool("sign --key " + key + " --developer Maker --types ID,IE " + module), 0);
    EXPECT_EQ(RunTool("show --key " + key + " " + module), 0);
    EXPECT_NE(RunTool("show " + module), 0); // not made with the program's own key
    ASSERT_EQ(RunTool("remove " + module), 0);
    EXPECT_NE(RunTool("show --key " + key + " " + module), 0);
    std::filesystem::remove_all(folder);
}

} // namespace
