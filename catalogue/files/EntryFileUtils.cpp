#include "catalogue/files/EntryFileUtils.h"

#include "catalogue/data/DataManager.h"
#include "catalogue/entries/DirEntry.h"
#include "core/files/FileNames.h"
#include "core/path/PathStrings.h"
#include "imaging/dib/DIB.h"
#include "imaging/dib/DIBFactory.h"
#include "imaging/ops/ImageOps.h"
#include "platform/fs/FileAttributes.h"

#include <algorithm>

namespace {

// Scaled edge, rounded, never below one pixel.
LONG ScaledEdge(LONG edge, float scale)
{
    return std::max<LONG>(1, static_cast<LONG>(static_cast<float>(edge) * scale + 0.5f));
}

} // namespace

int FitDIBToBox(const CDIBPtr& src, SIZE box, int nEdge, int bSquare, CDIBPtr& out)
{
    if (!src.IsValid())
        return 0;
    if (bSquare)
        box = SIZE{nEdge, nEdge};
    const LONG width = src->GetWidth();
    const LONG height = src->GetHeight();
    const float scale = std::min(static_cast<float>(box.cx) / static_cast<float>(width),
                                 static_cast<float>(box.cy) / static_cast<float>(height));
    CDIBPtr fitted;
    if (scale > 1.0f) {
        if (const auto factory = CDIBFactory::GetInstance())
            fitted = factory->CopyDIB(src);
    } else {
        const SIZE target{ScaledEdge(width, scale), ScaledEdge(height, scale)};
        fitted = ResizeDIB(src, target, ResizeAreaSharpen, nullptr, nullptr, 5, true);
    }
    if (!fitted.IsValid())
        return 0;
    out = fitted;
    return 1;
}

bool MakeUniqueFileName(const WCHAR* path, CString& out, WCHAR separator, CDataManager* dataManager)
{
    if (dataManager == nullptr)
        return false;
    return FindFreeFileName(path, out, separator, [dataManager](const CString& candidate) {
        const DirEntryRefCountPtr entry = dataManager->GetDirEntryFromPath(candidate, {});
        if (entry)
            return entry->Exists(1, 0) != FALSE;
        return GetFileAttributesW(candidate) != INVALID_FILE_ATTRIBUTES;
    });
}

int IsLibraryFile(const WCHAR* path)
{
    return path != nullptr && HasExtension(path, u".library-ms") ? 1 : 0;
}
