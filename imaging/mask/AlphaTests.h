#pragma once
// Whole-picture alpha questions for pictures with alpha (32 bpp with alpha,
// 64 bpp); any other picture, or an empty handle, answers false.

#include "imaging/dib/DIBPtr.h"

bool IsFullyTransparent(CDIBPtr dib);
bool IsFullyOpaque(CDIBPtr dib);
