#include "imaging/colorspace/CmykRows.h"

CmykClampTable::CmykClampTable()
{
    for (int j = 0; j < 512; ++j)
        table[j] = BYTE(j < 256 ? 0 : j - 256);
}

void ConvertRowCmykToBGR(const CmykClampTable& t, const BYTE* source, BYTE* target, int count, bool inverted,
                         bool planar)
{
    const int channelStep = planar ? count : 1;
    const int pixelStep = planar ? 1 : 4;
    for (int i = 0; i < count; ++i, target += 3) {
        const BYTE* p = source + std::int64_t(i) * pixelStep;
        int ink[4];
        for (int c = 0; c < 4; ++c) {
            const int v = p[std::int64_t(c) * channelStep];
            ink[c] = inverted ? 255 - v : v;
        }
        const int k = ink[3];
        auto channel = [&](int x) { return BYTE(255 - t.table[(255 - k) * x / 255 + k + 255]); };
        target[0] = channel(ink[2]);
        target[1] = channel(ink[1]);
        target[2] = channel(ink[0]);
    }
}
