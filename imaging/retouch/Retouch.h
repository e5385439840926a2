#pragma once
// Small retouching steps on bitmap handles. Sources are never changed (except
// by the in-place operations at the end); results are new bitmaps in the
// source's format; an empty handle reports an unsupported format, a refusal,
// a cancel or a lack of memory.

#include "imaging/convert/BufferConvert.h"
#include "imaging/dib/DIBPtr.h"
#include "imaging/retouch/ToneKernels.h"
#include "platform/gdi/DIBSection.h"

// 3 × 3 softening / sharpening with a strength of 0..100, for 24 bpp, 64 bpp
// and 16-bit grey pictures.
CDIBPtr SoftenDIB(const CDIBPtr& source, int strength, ConvertCallback progress = nullptr, void* context = nullptr);
CDIBPtr SharpenDIB(const CDIBPtr& source, int strength, ConvertCallback progress = nullptr,
                   void* context = nullptr);
// The same for 24 bpp sources, written straight into a new section with the
// source's header (the caller deletes it); null otherwise.
HBITMAP SoftenToBitmap(const CDIBPtr& source, int strength, ConvertCallback progress = nullptr,
                       void* context = nullptr);
HBITMAP SharpenToBitmap(const CDIBPtr& source, int strength, ConvertCallback progress = nullptr,
                        void* context = nullptr);

// Gamma curve into the output range low..high for 24 bpp pictures.
CDIBPtr ApplyGammaRangeDIB(const CDIBPtr& source, float gamma, int high, int low, RowCallback4 progress = nullptr,
                           void* context = nullptr);

// Colourises 24 and 64 bpp pictures toward (blue, green, red).
CDIBPtr ColorizeDIB(const CDIBPtr& source, int strength, BYTE blue, BYTE green, BYTE red,
                    RowCallback4 progress = nullptr, void* context = nullptr);

// Marks where a two-tone mask (any format, converted to 24 bpp) disagrees
// with a 24 bpp source of the same size.
CDIBPtr MarkMaskDifferencesDIB(const CDIBPtr& source, const CDIBPtr& mask, COLORREF colourA, COLORREF colourB,
                               RowCallback4 progress = nullptr, void* context = nullptr);

// In place: target byte 80 at every interior pixel of a set mask pixel whose
// eight neighbours sum to 1..2039 (the mask's edge). Both 8 bpp, same size;
// 0 when they are not.
int MarkMaskOutline(const CDIBPtr& mask, const CDIBPtr& target);

// In place: every channel of the 24 bpp picture moves by (map value − 98),
// clamped; the map is 8 bpp of the same size. 0 when they do not match.
int AddOffsetMap24(const CDIBPtr& picture, const CDIBPtr& map);
