#include "core/files/SimpleFile.h"

#include "platform/fs/FileHandle.h"
#include "platform/sync/LastError.h"

#include <new>

SimpleFile::SimpleFile(const WideString& path, Mode mode)
{
    Open(path, mode);
}

SimpleFile::~SimpleFile()
{
    Close();
}

bool SimpleFile::Open(const WideString& path, Mode mode)
{
    Close();
    m_path = path;
    m_mode = mode;
    const bool reading = mode == ModeRead;
    HANDLE handle = CreateFileW(path.GetText(), reading ? GENERIC_READ : GENERIC_WRITE, reading ? FILE_SHARE_READ : 0,
                                nullptr, mode == ModeRead ? OPEN_EXISTING : mode == ModeWrite ? CREATE_ALWAYS : OPEN_ALWAYS,
                                FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        m_path = WideString();
        return false;
    }
    m_handle = handle;
    if (mode == ModeAppend)
        SetFilePointerEx(m_handle, LARGE_INTEGER{}, nullptr, FILE_END);
    return true;
}

int SimpleFile::Close()
{
    if (m_handle)
        CloseHandle(m_handle);
    m_handle = nullptr;
    m_path = WideString();
    m_lastRead = m_lastWritten = 0;
    m_lastResult = ERROR_SUCCESS;
    m_readOnce = false;
    return 1;
}

bool SimpleFile::IsEof() const noexcept
{
    return IsOpen() && m_mode == ModeRead && m_lastResult == ERROR_SUCCESS && m_lastRead == 0 && m_readOnce;
}

DWORD SimpleFile::Read(void* buffer, DWORD size)
{
    if (!IsOpen() || m_mode != ModeRead || buffer == nullptr || size == 0)
        return 0;
    m_lastRead = 0;
    m_readOnce = true;
    m_lastResult = ReadFile(m_handle, buffer, size, &m_lastRead, nullptr) ? ERROR_SUCCESS : GetLastError();
    return m_lastResult == ERROR_SUCCESS ? m_lastRead : 0;
}

std::unique_ptr<BYTE[]> SimpleFile::ReadAlloc(DWORD size)
{
    if (!IsOpen() || m_mode != ModeRead)
        return nullptr;
    std::unique_ptr<BYTE[]> block(new (std::nothrow) BYTE[size == 0 ? 1 : size]());
    if (block && size > 0)
        Read(block.get(), size);
    return block;
}

DWORD SimpleFile::Write(const void* buffer, DWORD size)
{
    if (!IsOpen() || m_mode == ModeRead || buffer == nullptr || size == 0)
        return 0;
    m_lastWritten = 0;
    m_lastResult = WriteFile(m_handle, buffer, size, &m_lastWritten, nullptr) ? ERROR_SUCCESS : GetLastError();
    return m_lastResult == ERROR_SUCCESS ? m_lastWritten : 0;
}

ULONGLONG SimpleFile::GetSize() const
{
    LARGE_INTEGER size{};
    if (!IsOpen() || !GetFileSizeEx(m_handle, &size))
        return 0;
    return static_cast<ULONGLONG>(size.QuadPart);
}
