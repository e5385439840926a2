#include "catalogue/records/DBTimestamp.h"

#include "platform/fs/FileTime.h"
#include "platform/text/Format.h"

void CDBTimestamp::SetFileTime(const FILETIME& time) noexcept {
    m_ticks = (ULONGLONG(time.dwHighDateTime) << 32) | time.dwLowDateTime;
}

void CDBTimestamp::GetFileTime(FILETIME& time) const noexcept {
    time.dwLowDateTime = DWORD(m_ticks & 0xFFFFFFFFu);
    time.dwHighDateTime = DWORD(m_ticks >> 32);
}

void CDBTimestamp::SetSystemTime(const SYSTEMTIME& time) {
    m_ticks = 0;
    if (time.wYear == 0 && time.wMonth == 0 && time.wDay == 0 && time.wHour == 0 && time.wMinute == 0 &&
        time.wSecond == 0 && time.wMilliseconds == 0)
        return;
    FILETIME converted;
    if (::SystemTimeToFileTime(&time, &converted))
        SetFileTime(converted);
}

void CDBTimestamp::GetSystemTime(SYSTEMTIME& time) const {
    time = SYSTEMTIME{};
    if (m_ticks == 0)
        return;
    FILETIME value;
    GetFileTime(value);
    if (!::FileTimeToSystemTime(&value, &time))
        time = SYSTEMTIME{};
}

void CDBTimestamp::SetCurrentTime() {
    SYSTEMTIME now;
    ::GetSystemTime(&now);
    SetSystemTime(now);
}

std::string CDBTimestamp::Format() const {
    SYSTEMTIME t;
    GetSystemTime(t);
    return text::Format("%04d%02d%02d %02d:%02d:%02d.%03d", int(t.wYear), int(t.wMonth), int(t.wDay), int(t.wHour),
                    int(t.wMinute), int(t.wSecond), int(t.wMilliseconds));
}
