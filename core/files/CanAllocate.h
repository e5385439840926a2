#pragma once
// Whether a block of memory of this size could be had from the C heap right
// now. Linux overcommits memory, so a true answer is no promise for later;
// the bitmap factory's own memory budget is what keeps large pictures in check.

#include <cstddef>

bool CanAllocate(std::size_t bytes);
