#pragma once
// Kernels that compare or combine a picture with a mask of the same size.

#include "imaging/retouch/ToneKernels.h"

class CDIB;

// With M the mask pixel and S the source pixel (both 24 bpp): M white and S
// not white → colour A; M black and S not black → colour B; otherwise M.
// Colours are 0x00BBGGRR. The report gets (context, row, height, width); 0
// stops with false.
bool MaskDifferencesKernel(CDIB& result, const CDIB& source, const CDIB& mask, COLORREF colourA, COLORREF colourB,
                           RowCallback4 progress, void* context);
