#pragma once
// Red-eye correction in a rectangle or in the ellipse inscribed in it, for
// 24 and 64 bpp pictures without a colour table. A pixel counts as red-eye
// when its red exceeds 1.5 × the larger of green and blue and reaches a
// minimum level; such pixels lose their red (replaced by the mean of green
// and blue) and are pulled halfway toward a dark pupil colour. The
// correction mask is feathered with a small Gaussian blur so the repaired
// pupil has no hard rim. Rectangles are in storage coordinates (x from the
// left, y counting storage rows), right and bottom exclusive, clipped to the
// picture. The result is a new bitmap in the source's format; empty on a
// refusal, a cancel or a lack of memory.

#include "imaging/convert/BufferConvert.h"
#include "imaging/dib/DIBPtr.h"
#include "platform/types/WinTypes.h"

// eyeColourType 0..4 picks a preset pupil colour, any other value uses
// customColour (red in the low byte); strength 0..100, above 100 counts as 50.
// The callback receives (context, row, rows) per rectangle row; 0 cancels.
CDIBPtr RemoveRedEyeInRect(const CDIBPtr& source, int strength, const RECT& rect, int eyeColourType,
                           COLORREF customColour, ConvertCallback progress = nullptr, void* context = nullptr);

// Full-strength correction inside the inscribed ellipse. level is the least
// red level (0..255, also for 64 bpp pictures) that counts as red-eye; mode
// 0..3 picks a preset pupil colour, 4 uses colour; other modes are refused.
CDIBPtr RemoveRedEyeInEllipse(const CDIBPtr& source, int level, const RECT& rect, int mode, COLORREF colour,
                              ConvertCallback progress = nullptr, void* context = nullptr);
