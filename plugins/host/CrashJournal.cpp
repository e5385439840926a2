#include "plugins/host/CrashJournal.h"

#include <array>
#include <atomic>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <iterator>
#include <unistd.h>

namespace plugins {

namespace {

constexpr std::uint32_t kRecordMagic = 0x4A435041; // "APCJ"
constexpr std::array<int, 4> kFaultSignals{SIGSEGV, SIGBUS, SIGFPE, SIGILL};

std::atomic<int> g_journal{-1};
std::array<struct sigaction, kFaultSignals.size()> g_previous{};
thread_local const CrashJournal::CallScope* t_scope = nullptr;

void WriteAll(int fd, const void* data, std::size_t size)
{
    const auto* bytes = static_cast<const char*>(data);
    while (size) {
        const ssize_t written = ::write(fd, bytes, size);
        if (written <= 0)
            return;
        bytes += written;
        size -= static_cast<std::size_t>(written);
    }
}

void WriteText(int fd, const char* text, std::size_t length)
{
    const auto size = static_cast<std::uint32_t>(length);
    WriteAll(fd, &size, 4);
    WriteAll(fd, text, length);
}

bool ReadU32(const std::string& bytes, std::size_t& position, std::uint32_t& value)
{
    if (bytes.size() - position < 4)
        return false;
    std::memcpy(&value, bytes.data() + position, 4);
    position += 4;
    return true;
}

bool ReadText(const std::string& bytes, std::size_t& position, std::string& text)
{
    std::uint32_t size = 0;
    if (!ReadU32(bytes, position, size) || bytes.size() - position < size)
        return false;
    text.assign(bytes, position, size);
    position += size;
    return true;
}

} // namespace

CrashJournal::CallScope::CallScope(std::uint32_t kindBit, const std::string& plugInPath, std::string imagePath)
    : m_outer(t_scope), m_kindBit(kindBit), m_plugInPath(plugInPath), m_imagePath(std::move(imagePath))
{
    std::atomic_signal_fence(std::memory_order_seq_cst);
    t_scope = this;
    std::atomic_signal_fence(std::memory_order_seq_cst);
}

CrashJournal::CallScope::~CallScope()
{
    t_scope = m_outer;
}

void CrashJournal::HandleFault(int signal)
{
    const int fd = g_journal.load();
    if (const CallScope* scope = t_scope; scope && fd >= 0) {
        // One record per write burst; the reader drops a record cut short.
        WriteAll(fd, &kRecordMagic, 4);
        WriteAll(fd, &scope->m_kindBit, 4);
        WriteText(fd, scope->m_plugInPath.data(), scope->m_plugInPath.size());
        WriteText(fd, scope->m_imagePath.data(), scope->m_imagePath.size());
        ::fsync(fd);
    }
    // Give the fault back to whoever handled it before, or to the default action.
    for (std::size_t i = 0; i < kFaultSignals.size(); ++i)
        if (kFaultSignals[i] == signal)
            ::sigaction(signal, &g_previous[i], nullptr);
    ::raise(signal);
}

bool CrashJournal::Open(const std::string& path)
{
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
    if (fd < 0)
        return false;
    const int old = g_journal.exchange(fd);
    if (old >= 0) {
        ::close(old);
        return true;
    }
    struct sigaction action {};
    action.sa_handler = &CrashJournal::HandleFault;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_NODEFER;
    for (std::size_t i = 0; i < kFaultSignals.size(); ++i)
        ::sigaction(kFaultSignals[i], &action, &g_previous[i]);
    return true;
}

void CrashJournal::Close()
{
    const int fd = g_journal.exchange(-1);
    if (fd < 0)
        return;
    for (std::size_t i = 0; i < kFaultSignals.size(); ++i)
        ::sigaction(kFaultSignals[i], &g_previous[i], nullptr);
    ::close(fd);
}

std::vector<CrashRecord> CrashJournal::TakeRecords(const std::string& path)
{
    std::vector<CrashRecord> records;
    std::ifstream file(path, std::ios::binary);
    if (!file)
        return records;
    const std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    file.close();
    ::unlink(path.c_str());
    std::size_t position = 0;
    for (;;) {
        std::uint32_t magic = 0;
        CrashRecord record;
        if (!ReadU32(bytes, position, magic) || magic != kRecordMagic || !ReadU32(bytes, position, record.kindBit) ||
            !ReadText(bytes, position, record.plugInPath) || !ReadText(bytes, position, record.imagePath))
            break;
        records.push_back(std::move(record));
    }
    return records;
}

} // namespace plugins
