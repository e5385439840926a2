#include "imaging/swap/BitmapSwapFile.h"

#include "imaging/dib/DIB.h"
#include "imaging/dib/DIBFactory.h"
#include "imaging/dib/ImagingTrace.h"
#include "imaging/dib/PixelFormat.h"
#include "imaging/swap/SwapFileHeader.h"
#include "platform/fs/FileHandle.h"
#include "platform/fs/FileMapping.h"
#include "platform/fs/FileOperations.h"
#include "platform/fs/TempFiles.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <mutex>

namespace {

struct HandleCloser {
    void operator()(KernelObject* handle) const { CloseHandle(handle); }
};
using OwnedHandle = std::unique_ptr<KernelObject, HandleCloser>;

struct ViewUnmapper {
    void operator()(const void* view) const { UnmapViewOfFile(view); }
};
using OwnedView = std::unique_ptr<const void, ViewUnmapper>;

OwnedHandle Own(HANDLE handle)
{
    return OwnedHandle(handle == INVALID_HANDLE_VALUE ? nullptr : handle);
}

bool IsParkableFormat(int format)
{
    return format == PF_BGR24 || format == PF_RGBA64 || format == PF_GREY8 || format == PF_BGRA32;
}

bool WriteAll(HANDLE file, const void* bytes, std::size_t count)
{
    DWORD written = 0;
    return WriteFile(file, bytes, static_cast<DWORD>(count), &written, nullptr) && written == count;
}

bool WriteSwapFile(const CDIB& dib, const std::u16string& path)
{
    // Truncating in place rather than deleting first keeps the mode of a file
    // made by MakeBitmapSwapFile (0600) and leaves no moment in which another
    // file could take the name.
    OwnedHandle file = Own(CreateFileW(path.c_str(), GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ, nullptr,
                                       CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file)
        return false;
    const std::int32_t stride = dib.GetStride();
    const auto header = FormatSwapFileHeader({dib.GetWidth(), dib.GetHeight(), dib.GetBitCount(), stride});
    if (!WriteAll(file.get(), header.data(), header.size()))
        return false;
    for (std::int32_t i = 0; i < dib.GetHeight(); ++i) {
        if (!WriteAll(file.get(), dib.GetRow(i), static_cast<std::size_t>(stride)))
            return false;
    }
    return true;
}

// The whole file mapped for reading; the handles close with the view.
struct MappedFile {
    OwnedView view;
    std::span<const std::uint8_t> bytes;
};

std::optional<MappedFile> MapForReading(const std::u16string& path)
{
    // Opening for writing as well refuses a read-only file or one that someone
    // is writing, whose rows could change under the copy.
    OwnedHandle file = Own(CreateFileW(path.c_str(), GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ, nullptr,
                                       OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    LARGE_INTEGER size{};
    if (!file || !GetFileSizeEx(file.get(), &size) || size.QuadPart <= 0)
        return std::nullopt;
    OwnedHandle mapping(CreateFileMappingW(file.get(), nullptr, PAGE_WRITECOPY, 0, 0, nullptr));
    if (!mapping)
        return std::nullopt;
    OwnedView view(MapViewOfFile(mapping.get(), FILE_MAP_READ, 0, 0, 0));
    if (!view)
        return std::nullopt;
    const auto* data = static_cast<const std::uint8_t*>(view.get());
    return MappedFile{std::move(view), {data, static_cast<std::size_t>(size.QuadPart)}};
}

CDIBPtr ReadSwapFile(CDIBFactory& factory, const std::u16string& path, bool forceBands)
{
    const auto file = MapForReading(path);
    if (!file) {
        ImagingTrace("GetDIBFromDiskFile: cannot map the swap file\n");
        return {};
    }
    const auto header = ParseSwapFileHeader(file->bytes);
    if (!header) {
        ImagingTrace("GetDIBFromDiskFile: malformed or truncated swap file\n");
        return {};
    }
    // 8 bits come back as a grey ramp and 16 bits as 5-5-5: the file keeps
    // neither a colour table nor a format flag.
    CDIBPtr dib = forceBands ? factory.GetBandedDIB(header->width, header->height, header->bits)
                             : factory.GetDIB(header->width, header->height, header->bits);
    if (!dib.IsValid())
        return {};
    const auto copied = static_cast<std::size_t>(std::min(dib->GetStride(), header->stride));
    const std::uint8_t* row = file->bytes.data() + header->length;
    for (std::int32_t i = 0; i < header->height; ++i, row += header->stride)
        std::memcpy(dib->GetRow(i), row, copied);
    return dib;
}

} // namespace

std::u16string MakeBitmapSwapFile()
{
    return fs::MakeTempFile(u"dib", u".swp");
}

bool WriteDIBToDiskFile(const CDIBPtr& dib, const std::u16string& path)
{
    if (dib.IsValid() && IsParkableFormat(dib->GetPixelFormat()) && WriteSwapFile(*dib, path))
        return true;
    DeleteFileW(path.c_str());
    return false;
}

CDIBPtr GetDIBFromDiskFile(const std::u16string& path, bool forceBands)
{
    if (path.empty())
        return {};
    // The whole read holds the factory lock, so the new bitmap is complete
    // before any other thread can be handed it through the registry.
    std::lock_guard lock(CDIBFactory::Mutex());
    const auto factory = CDIBFactory::GetInstance();
    return factory ? ReadSwapFile(*factory, path, forceBands) : CDIBPtr();
}
