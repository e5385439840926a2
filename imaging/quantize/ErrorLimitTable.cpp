#include "imaging/quantize/ErrorLimitTable.h"

void BuildErrorLimitTable(ErrorLimitTable& table)
{
    for (int e = -255; e <= 255; ++e) {
        const int magnitude = e < 0 ? -e : e;
        const int limited = magnitude < 16 ? magnitude : magnitude < 48 ? 16 + (magnitude - 16) / 2 : 32;
        table[e + 255] = e < 0 ? -limited : limited;
    }
}
