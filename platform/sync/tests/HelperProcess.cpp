#include "platform/sync/tests/HelperProcess.h"

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <spawn.h>
#include <stdexcept>
#include <sys/wait.h>
#include <unistd.h>
#include <utility>

extern char** environ;

HelperProcess::HelperProcess(const std::vector<std::string>& arguments)
{
    int toChild[2];
    int fromChild[2];
    if (pipe2(toChild, O_CLOEXEC) != 0 || pipe2(fromChild, O_CLOEXEC) != 0)
        throw std::runtime_error("pipe failed");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, toChild[0], STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&actions, fromChild[1], STDOUT_FILENO);

    std::vector<std::string> all{SYNC_HELPER_PATH};
    all.insert(all.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (std::string& argument : all)
        argv.push_back(argument.data());
    argv.push_back(nullptr);
    const int error = posix_spawn(&m_pid, SYNC_HELPER_PATH, &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(toChild[0]);
    close(fromChild[1]);
    if (error != 0) {
        close(toChild[1]);
        close(fromChild[0]);
        throw std::runtime_error("cannot start the helper");
    }
    m_input = toChild[1];
    m_output = fromChild[0];
}

HelperProcess::~HelperProcess()
{
    if (m_pid > 0) {
        Kill();
        Wait();
    }
    CloseInput();
    if (m_output >= 0)
        close(m_output);
}

std::string HelperProcess::ReadLine()
{
    for (;;) {
        const auto end = m_buffer.find('\n');
        if (end != std::string::npos) {
            std::string line = m_buffer.substr(0, end);
            m_buffer.erase(0, end + 1);
            return line;
        }
        char chunk[256];
        const ssize_t got = read(m_output, chunk, sizeof chunk);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            return std::exchange(m_buffer, std::string());
        m_buffer.append(chunk, static_cast<std::size_t>(got));
    }
}

void HelperProcess::CloseInput()
{
    if (m_input >= 0)
        close(m_input);
    m_input = -1;
}

void HelperProcess::Kill()
{
    if (m_pid > 0)
        kill(m_pid, SIGKILL);
}

int HelperProcess::Wait()
{
    int status = 0;
    while (waitpid(m_pid, &status, 0) < 0 && errno == EINTR) {
    }
    m_pid = -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

int HelperProcess::Run(const std::vector<std::string>& arguments, std::vector<std::string>* lines)
{
    HelperProcess helper(arguments);
    helper.CloseInput();
    for (std::string line = helper.ReadLine(); !line.empty(); line = helper.ReadLine()) {
        if (lines != nullptr)
            lines->push_back(line);
    }
    return helper.Wait();
}
