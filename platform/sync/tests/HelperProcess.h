#pragma once
// The helper program run as a second process, with pipes to its standard
// input and output, for the objects that processes share. The helper reports
// each step on a line of its own; closing its input tells it to end.

#include <string>
#include <vector>
#include <sys/types.h>

class HelperProcess {
public:
    explicit HelperProcess(const std::vector<std::string>& arguments);
    ~HelperProcess();
    HelperProcess(const HelperProcess&) = delete;
    HelperProcess& operator=(const HelperProcess&) = delete;

    // The next line of output without its line end; empty at the end of output.
    std::string ReadLine();
    void CloseInput();
    void Kill();
    // The exit code, or 128 + the signal that ended the helper.
    int Wait();

    // Runs the helper to its end; its output lines go to `lines`.
    static int Run(const std::vector<std::string>& arguments, std::vector<std::string>* lines = nullptr);

private:
    pid_t m_pid = -1;
    int m_input = -1;
    int m_output = -1;
    std::string m_buffer;
};
