#pragma once
// Resized copies of a picture as new bitmaps: the display scaler's result as
// a handle, and a picture resampled into a rectangle of a filled canvas for
// printing and contact sheets.

#include "imaging/convert/BufferConvert.h"
#include "imaging/dib/DIBPtr.h"
#include "platform/types/WinTypes.h"

// ScaleDIB's result, or an empty handle when it fails.
CDIBPtr ScaleDIBCopy(const CDIBPtr& source, SIZE size, bool noGrey = false);

// A canvas of canvasSize filled with fill (alpha 0) holding the source
// resampled into rect, whose right and bottom are inclusive and whose top
// counts from the top of the canvas. The canvas is 8-bit grey for a grey
// result on a grey fill, else 24 or 64 bits like the resampled picture; a
// 32-bit result or an empty rectangle gives an empty handle.
CDIBPtr ResizeIntoCanvas(const CDIBPtr& source, SIZE canvasSize, const RECT& rect, COLORREF fill, int filterType,
                         ConvertCallback progress = nullptr, void* context = nullptr);
