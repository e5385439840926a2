#pragma once
// Stands in for the monitor's colour transform: records each call and
// inverts the blue byte so the tests can see the transform was applied.

#include "imaging/display/ColorManager.h"

#include <vector>

class FakeColorManager : public CColorManager {
public:
    struct Call {
        int rows;
        int width;
        int stride;
    };

    int TransformImage(BYTE* buffer, int rows, int width, int stride) override
    {
        if (buffer == nullptr)
            return 0;
        calls.push_back({rows, width, stride});
        for (int r = 0; r < rows; ++r)
            for (int x = 0; x < width; ++x)
                buffer[r * stride + 3 * x] = BYTE(255 - buffer[r * stride + 3 * x]);
        return 1;
    }

    std::vector<Call> calls;
};
