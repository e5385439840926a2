#pragma once
// One end of a channel link: a mailbox key with a request sub-key "SUBSEND"
// and a reply sub-key "SUBREPLY", each holding one binary value "DATA". The
// sending side writes requests and is woken by replies; the receiving side
// is woken by requests and writes replies. Every write replaces "DATA"; it is
// never deleted. Only the newest block read since the last take is kept, and
// blocks stored before the mailbox opened are never delivered.

#include "core/settings/RegKeyMonitor.h"

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

class ProcessMailbox {
public:
    enum Side { SendingSide = 0, ReceivingSide = 1 };

    ProcessMailbox() = default;
    ProcessMailbox(const ProcessMailbox&) = delete;
    ProcessMailbox& operator=(const ProcessMailbox&) = delete;
    ~ProcessMailbox();

    // Creates both sub-keys of root\basePath and starts watching the side's
    // incoming one; false when the watch cannot start.
    bool Open(Side side, HKEY root, const std::u16string& basePath);

    // Writes the request block and waits for the next block that arrives.
    // False on time-out, when `stop` turns true, or when the mailbox closes.
    bool SendAndWait(const std::vector<BYTE>& block, DWORD timeoutMs, std::vector<BYTE>& received,
                     const std::atomic<bool>* stop = nullptr);
    // Waits for the next incoming block (INFINITE for no time-out).
    bool WaitForData(std::vector<BYTE>& received, DWORD timeoutMs, const std::atomic<bool>* stop = nullptr);
    // Writes a reply block; 0 for an empty block, else the registry result.
    LSTATUS WriteData(const std::vector<BYTE>& block);

    // Stops watching, drops a pending block and wakes every waiter.
    void Close();

    const std::u16string& RequestKeyPath() const { return m_requestKeyPath; }
    const std::u16string& ReplyKeyPath() const { return m_replyKeyPath; }

private:
    static void OnDataChanged(void* self);
    bool TakePending(std::vector<BYTE>& received, DWORD timeoutMs, const std::atomic<bool>* stop);
    LSTATUS Write(const std::u16string& keyPath, const std::vector<BYTE>& block);

    Side m_side = SendingSide;
    HKEY m_root = nullptr;
    std::u16string m_requestKeyPath;
    std::u16string m_replyKeyPath;
    RegKeyMonitor m_watcher;

    std::mutex m_mutex;
    std::condition_variable m_arrived;
    std::optional<std::vector<BYTE>> m_pending;
    bool m_closed = false;
};
