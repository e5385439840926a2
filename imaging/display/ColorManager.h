#pragma once
// The monitor's colour transform as the display scaler sees it; the colour
// management layer implements it. The handle may be empty (no transform) and
// is shared: the last holder's release deletes the manager.

#include "platform/types/BitmapTypes.h"

#include <memory>

class CColorManager {
public:
    virtual ~CColorManager() = default;
    // Converts rows of 24-bit blue, green, red pixels in place to the
    // monitor's profile. Non-zero when done; 0 (buffer unchanged) for a null
    // buffer or when the manager cannot transform.
    virtual int TransformImage(BYTE* buffer, int rows, int width, int stride) = 0;
};

using CColorManagerPtr = std::shared_ptr<CColorManager>;
