#pragma once
// What a new catalogue holds besides empty tables: the rows its creation writes.

#include <span>

struct ThumbDefnDefault {
    long long id;
    int width;
    int height;
    int quality;   // JPEG quality of the stored thumbnails
    int dibType;   // bits per pixel of the thumbnail bitmaps
};

// 1 large (the viewer's first picture while the file loads), 2 standard (the
// browser's tiles and the calendar), 3 mini (lists and tree icons).
std::span<const ThumbDefnDefault> DefaultThumbDefns();
