#include "platform/fs/FileMapping.h"

#include "platform/fs/FileObject.h"
#include "platform/fs/FsError.h"
#include "platform/fs/MappedFiles.h"
#include "platform/sync/LastError.h"
#include "platform/sync/WaitableObject.h"

#include <cerrno>
#include <cstdint>
#include <map>
#include <mutex>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

class MappingObject final : public KernelObject {
public:
    // file is null for anonymous memory held in anonymousFd.
    MappingObject(fs::FileObject* file, int anonymousFd, ULONGLONG size, DWORD protect, const struct stat& st)
        : m_file(file), m_anonymousFd(anonymousFd), m_size(size), m_protect(protect), m_device(st.st_dev),
          m_inode(st.st_ino)
    {
        if (m_file) {
            m_file->AddRef();
            fs::mapped::Add(m_device, m_inode);
        }
    }

    int Descriptor() const noexcept { return m_file ? m_file->Descriptor() : m_anonymousFd; }
    ULONGLONG Size() const noexcept { return m_size; }
    DWORD Protect() const noexcept { return m_protect; }

private:
    ~MappingObject() override
    {
        if (m_file) {
            fs::mapped::Remove(m_device, m_inode);
            m_file->Release();
        } else {
            ::close(m_anonymousFd);
        }
    }

    fs::FileObject* const m_file;
    const int m_anonymousFd;
    const ULONGLONG m_size;
    const DWORD m_protect;
    const dev_t m_device;
    const ino_t m_inode;
};

struct View {
    MappingObject* mapping;
    std::size_t length;
};

struct ViewTable {
    std::mutex mutex;
    std::map<const void*, View> views;
};

// Never destroyed, like the views it lists, which may outlive static objects.
ViewTable& Views()
{
    static auto* table = new ViewTable;
    return *table;
}

HANDLE FailNull(DWORD error)
{
    fs::Fail(error);
    return nullptr;
}

HANDLE CreateAnonymous(ULONGLONG size, DWORD protect)
{
    if (size == 0)
        return FailNull(ERROR_INVALID_PARAMETER);
    const int fd = ::memfd_create("korvane-mapping", MFD_CLOEXEC);
    if (fd < 0)
        return FailNull(ErrorFromErrno(errno));
    struct stat st {};
    if (::ftruncate(fd, static_cast<off_t>(size)) != 0 || ::fstat(fd, &st) != 0) {
        const DWORD error = errno == EINVAL || errno == EFBIG ? ERROR_NOT_ENOUGH_MEMORY : ErrorFromErrno(errno);
        ::close(fd);
        return FailNull(error);
    }
    return new MappingObject(nullptr, fd, size, protect, st);
}

HANDLE CreateOnFile(HANDLE handle, ULONGLONG size, DWORD protect)
{
    fs::FileObject* file = HandleAs<fs::FileObject>(handle);
    if (file == nullptr)
        return nullptr;
    const bool writable = protect == PAGE_READWRITE;
    if (!file->Reads() || (writable && !file->Writes()))
        return FailNull(ERROR_ACCESS_DENIED);
    struct stat st {};
    if (::fstat(file->Descriptor(), &st) != 0)
        return FailNull(ErrorFromErrno(errno));
    const auto fileSize = static_cast<ULONGLONG>(st.st_size);
    if (size == 0) {
        if (fileSize == 0)
            return FailNull(ERROR_FILE_INVALID);
        size = fileSize;
    }
    if (size > fileSize) {
        if (!writable)
            return FailNull(ERROR_ACCESS_DENIED);
        if (::ftruncate(file->Descriptor(), static_cast<off_t>(size)) != 0)
            return FailNull(ErrorFromErrno(errno));
    }
    return new MappingObject(file, -1, size, protect, st);
}

// Protection and sharing of a view, or an error.
DWORD ViewMode(DWORD access, DWORD protect, int& prot, int& flags)
{
    // FILE_MAP_ALL_ACCESS carries the copy bit too; only the copy flag alone
    // asks for a private view.
    if (access == FILE_MAP_COPY) {
        prot = PROT_READ | PROT_WRITE;
        flags = MAP_PRIVATE;
    } else if (access & FILE_MAP_WRITE) {
        if (protect != PAGE_READWRITE)
            return ERROR_ACCESS_DENIED;
        prot = PROT_READ | PROT_WRITE;
        flags = MAP_SHARED;
    } else if (access & FILE_MAP_READ) {
        prot = PROT_READ;
        flags = MAP_SHARED;
    } else {
        return ERROR_INVALID_PARAMETER;
    }
    return ERROR_SUCCESS;
}

} // namespace

HANDLE CreateFileMappingW(HANDLE file, void* /*security*/, DWORD protect, DWORD maximumSizeHigh,
                          DWORD maximumSizeLow, LPCWSTR name)
{
    if (name != nullptr)
        return FailNull(ERROR_NOT_SUPPORTED);
    const DWORD protection = protect & ~SEC_COMMIT;
    if (protection != PAGE_READONLY && protection != PAGE_READWRITE && protection != PAGE_WRITECOPY)
        return FailNull(ERROR_INVALID_PARAMETER);
    const ULONGLONG size = (ULONGLONG(maximumSizeHigh) << 32) | maximumSizeLow;
    return file == INVALID_HANDLE_VALUE ? CreateAnonymous(size, protection) : CreateOnFile(file, size, protection);
}

LPVOID MapViewOfFile(HANDLE mapping, DWORD access, DWORD offsetHigh, DWORD offsetLow, SIZE_T bytes)
{
    return MapViewOfFileEx(mapping, access, offsetHigh, offsetLow, bytes, nullptr);
}

LPVOID MapViewOfFileEx(HANDLE handle, DWORD access, DWORD offsetHigh, DWORD offsetLow, SIZE_T bytes,
                       LPVOID baseAddress)
{
    MappingObject* mapping = HandleAs<MappingObject>(handle);
    if (mapping == nullptr)
        return nullptr;
    const auto page = static_cast<ULONGLONG>(::sysconf(_SC_PAGESIZE));
    const ULONGLONG offset = (ULONGLONG(offsetHigh) << 32) | offsetLow;
    if (offset % page != 0)
        return FailNull(ERROR_MAPPED_ALIGNMENT);
    if (reinterpret_cast<std::uintptr_t>(baseAddress) % page != 0)
        return FailNull(ERROR_INVALID_ADDRESS);
    if (offset >= mapping->Size() || bytes > mapping->Size() - offset)
        return FailNull(ERROR_ACCESS_DENIED);
    const std::size_t length = bytes != 0 ? bytes : static_cast<std::size_t>(mapping->Size() - offset);
    int prot = 0;
    int flags = 0;
    if (const DWORD error = ViewMode(access, mapping->Protect(), prot, flags))
        return FailNull(error);
    if (baseAddress != nullptr)
        flags |= MAP_FIXED_NOREPLACE;

    void* view = ::mmap(baseAddress, length, prot, flags, mapping->Descriptor(), static_cast<off_t>(offset));
    if (view == MAP_FAILED)
        return FailNull(errno == EEXIST ? ERROR_INVALID_ADDRESS : ErrorFromErrno(errno));
    if (baseAddress != nullptr && view != baseAddress) {
        ::munmap(view, length);
        return FailNull(ERROR_INVALID_ADDRESS);
    }
    mapping->AddRef();
    ViewTable& table = Views();
    const std::lock_guard lock(table.mutex);
    table.views[view] = View{mapping, length};
    return view;
}

BOOL UnmapViewOfFile(LPCVOID baseAddress)
{
    ViewTable& table = Views();
    View view {};
    {
        const std::lock_guard lock(table.mutex);
        const auto it = table.views.find(baseAddress);
        if (it == table.views.end())
            return fs::Fail(ERROR_INVALID_ADDRESS);
        view = it->second;
        table.views.erase(it);
        ::munmap(const_cast<void*>(baseAddress), view.length);
    }
    view.mapping->Release();
    return TRUE;
}
