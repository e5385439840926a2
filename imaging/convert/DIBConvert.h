#pragma once
// Direct bitmap-to-bitmap conversions among the formats with 8 or 16 bits per
// channel (24, 32, 64 bits, 8- and 16-bit grey). Each checks its source
// format and returns a new bitmap, or an empty handle on a wrong source, a
// memory shortage or a cancel from the progress callback. Rows are reached
// through CDIB::GetRow, so banded bitmaps work on either side.

#include "imaging/convert/BufferConvert.h"
#include "imaging/dib/DIBPtr.h"

CDIBPtr ConvertDIB64To24(const CDIBPtr& source, ConvertCallback progress = nullptr, void* context = nullptr);
CDIBPtr ConvertDIB24To64(const CDIBPtr& source, ConvertCallback progress = nullptr, void* context = nullptr);
CDIBPtr ConvertDIB24ToGrey16(const CDIBPtr& source, ConvertCallback progress = nullptr, void* context = nullptr);
CDIBPtr ConvertDIBGrey16To24(const CDIBPtr& source, ConvertCallback progress = nullptr, void* context = nullptr);
CDIBPtr ConvertDIBGrey16To32(const CDIBPtr& source, ConvertCallback progress = nullptr, void* context = nullptr);
CDIBPtr ConvertDIBGrey16ToGrey8(const CDIBPtr& source, ConvertCallback progress = nullptr, void* context = nullptr);
CDIBPtr ConvertDIBGrey16To64(const CDIBPtr& source, ConvertCallback progress = nullptr, void* context = nullptr);
CDIBPtr ConvertDIB64ToGrey16(const CDIBPtr& source, ConvertCallback progress = nullptr, void* context = nullptr);
CDIBPtr ConvertDIB64RedToGrey16(const CDIBPtr& source, ConvertCallback progress = nullptr, void* context = nullptr);
CDIBPtr ConvertDIB24To32(const CDIBPtr& source, ConvertCallback progress = nullptr, void* context = nullptr);
CDIBPtr ConvertDIBGrey8To32(const CDIBPtr& source, ConvertCallback progress = nullptr, void* context = nullptr);
CDIBPtr ConvertDIB32To24(const CDIBPtr& source, ConvertCallback progress = nullptr, void* context = nullptr);
CDIBPtr ConvertDIB32ToGrey8(const CDIBPtr& source, ConvertCallback progress = nullptr, void* context = nullptr);
// Opaque stays opaque: alpha 255 becomes 0xFFFF.
CDIBPtr ConvertDIB32To64(const CDIBPtr& source, ConvertCallback progress = nullptr, void* context = nullptr);
CDIBPtr ConvertDIB64To32(const CDIBPtr& source, ConvertCallback progress = nullptr, void* context = nullptr);
CDIBPtr ConvertDIBGrey8ToGrey16(const CDIBPtr& source, ConvertCallback progress = nullptr, void* context = nullptr);

// Makes a 32- or 64-bit picture grey in place (alpha kept); 0 for other depths.
int DesaturateDIB(const CDIBPtr& dib);
// 32 bits to 24 and 64 bits to 64 with transparency blended onto white.
CDIBPtr FlattenAlphaOnWhite(const CDIBPtr& source, ConvertCallback progress = nullptr, void* context = nullptr);
// Replaces a 16-bit-per-channel picture by its 8-bit form, flags kept; 1 also
// when there is nothing to do, 0 (handle unchanged) when the conversion fails.
int ReduceTo8BitPerChannel(CDIBPtr& dib, ConvertCallback progress = nullptr, void* context = nullptr);
