#pragma once
// The handle operations through which viewers, thumbnails, printing and
// batch code resize pictures. Sources are never changed; results are new
// bitmaps from the factory; an empty handle is the only failure report.

#include "imaging/convert/BufferConvert.h"
#include "imaging/dib/DIBPtr.h"
#include "platform/types/WinTypes.h"

enum ResizeMethod : int {
    ResizeArea = 0,           // area averaging to 24 bpp (8-bit grey for grey palettes)
    ResizeAreaSharpen = 1,    // the same with a 3 × 3 sharpening of every output row
    ResizeFiltered = 2,       // CResample with the given filter type
    ResizeNearest = 3,        // nearest rows and columns, same format
};

// Enlargements in either direction always take the filtered method.
CDIBPtr ResizeDIB(const CDIBPtr& source, SIZE size, int method, ConvertCallback progress = nullptr,
                  void* context = nullptr, int filterType = 5, bool useFloatPath = true);
// CResample with default parameters.
CDIBPtr ResampleDIB(const CDIBPtr& source, SIZE size, int filterType = 5);
