#pragma once
// 3 × 3 softening and sharpening of 24 bpp (blue, green, red) and 64 bpp
// (four 16-bit samples) pictures. Each interior sample becomes
// (Σ weight × neighbour + d / 2) / d over the pixel and its eight neighbours,
// clamped; border rows and columns are copied, and pictures of at most three
// rows come back as copies. Strengths above 100 are refused. The callback
// sees (context, row, height) and 0 stops the kernel with false.

#include "imaging/convert/BufferConvert.h"

class CDIB;

// Source and result must have the same geometry; rows may lie in bands.
bool SoftenKernel24(const CDIB& source, CDIB& result, unsigned strength, ConvertCallback progress, void* context);
bool SoftenKernel64(const CDIB& source, CDIB& result, unsigned strength, ConvertCallback progress, void* context);
bool SharpenKernel24(const CDIB& source, CDIB& result, unsigned strength, ConvertCallback progress, void* context);
bool SharpenKernel64(const CDIB& source, CDIB& result, unsigned strength, ConvertCallback progress, void* context);
