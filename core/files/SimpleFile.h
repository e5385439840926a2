#pragma once
// A plain file object for whole-file exports and imports (".rpp" files):
// one open mode, sequential reads or writes, and the counts of the last
// transfer. Sizes are 64-bit, so files beyond 4 GiB report their true size.

#include "core/strings/WideString.h"
#include "platform/types/Handle.h"
#include "platform/types/WinTypes.h"

#include <memory>

class SimpleFile {
public:
    enum Mode : DWORD { ModeRead = 0, ModeWrite = 1, ModeAppend = 2 };

    SimpleFile() = default;
    SimpleFile(const WideString& path, Mode mode);
    ~SimpleFile();
    SimpleFile(const SimpleFile&) = delete;
    SimpleFile& operator=(const SimpleFile&) = delete;

    // Read: an existing file, shared with other readers. Write: created or
    // truncated; Append: opened or created, positioned at the end; both
    // unshared. An open file is closed first.
    bool Open(const WideString& path, Mode mode);
    int Close();
    bool IsOpen() const noexcept { return m_handle != nullptr; }
    bool IsWriteMode() const noexcept { return m_mode != ModeRead; }
    // After a read in read mode that succeeded with 0 bytes.
    bool IsEof() const noexcept;

    // Bytes transferred; 0 when the mode forbids it or it failed.
    DWORD Read(void* buffer, DWORD size);
    // A zero-filled block of size bytes read from the file; null when the file
    // is not open for reading.
    std::unique_ptr<BYTE[]> ReadAlloc(DWORD size);
    DWORD Write(const void* buffer, DWORD size);

    ULONGLONG GetSize() const;
    WideString GetPath() const { return IsOpen() ? m_path : WideString(); }
    DWORD GetLastReadCount() const noexcept { return m_lastRead; }
    DWORD GetLastWriteCount() const noexcept { return m_lastWritten; }
    // The last error of the last transfer (ERROR_SUCCESS when it worked).
    DWORD GetLastResult() const noexcept { return m_lastResult; }

private:
    HANDLE m_handle = nullptr;
    Mode m_mode = ModeRead;
    DWORD m_lastRead = 0;
    DWORD m_lastWritten = 0;
    DWORD m_lastResult = ERROR_SUCCESS;
    bool m_readOnce = false; // a read happened since the open
    WideString m_path;
};
