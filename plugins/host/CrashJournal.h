#pragma once
// A crash inside a plug-in call cannot be survived in the process: after a
// segmentation fault the heap and locks may be broken. While a guarded call
// runs, its thread names the plug-in and the picture it works on; when the call
// faults, the signal handler writes that record to a journal opened beforehand
// (with write(2) only), and the process ends with the signal. The next start
// reads the journal and quarantines what it names.

#include <cstdint>
#include <string>
#include <vector>

namespace plugins {

struct CrashRecord {
    std::uint32_t kindBit = 0;
    std::string plugInPath;
    std::string imagePath; // empty when the call was about no picture
};

class CrashJournal {
public:
    // Reads and removes the journal at `path`; records of a cut-off write are dropped.
    static std::vector<CrashRecord> TakeRecords(const std::string& path);
    // Opens the journal for this run and installs the fault handlers.
    static bool Open(const std::string& path);
    static void Close();

    // Names the running plug-in call on this thread for as long as it lives.
    class CallScope {
    public:
        CallScope(std::uint32_t kindBit, const std::string& plugInPath, std::string imagePath);
        ~CallScope();
        CallScope(const CallScope&) = delete;
        CallScope& operator=(const CallScope&) = delete;

    private:
        const CallScope* m_outer;
        std::uint32_t m_kindBit;
        const std::string& m_plugInPath;
        std::string m_imagePath;
        friend class CrashJournal;
    };

private:
    static void HandleFault(int signal);
};

} // namespace plugins
