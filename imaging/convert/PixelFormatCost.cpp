#include "imaging/convert/PixelFormatCost.h"

#include <climits>

namespace {

constexpr int kCodes[11] = {37, 40, 48, 65, 68, 72, 80, 129, 132, 136, 296};

struct Cell {
    signed char cost;
    signed char loss;
};

// Rows: source code, columns: target code, both in the order of kCodes.
constexpr Cell kTable[11][11] = {
    {{0, 0}, {1, 0}, {3, 0}, {10, 1}, {8, 1}, {6, 1}, {7, 1}, {9, 1}, {5, 1}, {4, 1}, {2, 0}},
    {{3, 1}, {0, 0}, {2, 0}, {10, 1}, {8, 1}, {6, 1}, {7, 1}, {9, 1}, {5, 1}, {4, 1}, {1, 0}},
    {{3, 1}, {2, 1}, {0, 0}, {10, 1}, {8, 1}, {7, 1}, {6, 1}, {9, 1}, {5, 1}, {4, 1}, {1, 1}},
    {{7, 0}, {8, 0}, {10, 0}, {0, 0}, {2, 0}, {4, 0}, {6, 0}, {1, 0}, {3, 0}, {5, 0}, {9, 0}},
    {{5, 0}, {6, 0}, {8, 0}, {10, 1}, {0, 0}, {2, 0}, {4, 0}, {9, 1}, {1, 0}, {3, 0}, {7, 0}},
    {{6, 1}, {3, 0}, {5, 0}, {10, 1}, {8, 1}, {0, 0}, {2, 0}, {9, 1}, {7, 1}, {1, 0}, {4, 0}},
    {{6, 1}, {4, 1}, {1, 0}, {10, 1}, {8, 1}, {2, 1}, {0, 0}, {9, 1}, {7, 1}, {3, 1}, {5, 1}},
    {{5, 1}, {3, 0}, {4, 0}, {9, 1}, {8, 1}, {6, 1}, {7, 1}, {0, 0}, {1, 0}, {2, 0}, {10, 0}},
    {{5, 1}, {2, 0}, {3, 0}, {10, 1}, {8, 1}, {6, 1}, {7, 1}, {9, 1}, {0, 0}, {1, 0}, {4, 0}},
    {{4, 1}, {1, 0}, {3, 0}, {10, 1}, {8, 1}, {5, 1}, {6, 1}, {9, 1}, {7, 1}, {0, 0}, {2, 0}},
    {{3, 1}, {2, 1}, {1, 0}, {10, 1}, {8, 1}, {6, 1}, {7, 1}, {9, 1}, {5, 1}, {4, 1}, {0, 0}},
};

int IndexOf(int code)
{
    for (int i = 0; i < 11; ++i)
        if (kCodes[i] == code)
            return i;
    return -1;
}

} // namespace

int PixelFormatConversionCost(int source, int target, int* loss)
{
    const int from = IndexOf(source), to = IndexOf(target);
    const Cell cell = from < 0 || to < 0 ? Cell{-1, 0} : kTable[from][to];
    if (loss)
        *loss = cell.loss;
    return cell.cost;
}

int ChooseBestPixelFormat(int source, const int* accepted, int count)
{
    int best = INT_MAX;
    int result = -1;
    for (int i = count - 1; i >= 0; --i) {
        const int cost = PixelFormatConversionCost(source, accepted[i]);
        if (cost >= 0 && cost < best) {
            best = cost;
            result = accepted[i];
        }
    }
    return result;
}
