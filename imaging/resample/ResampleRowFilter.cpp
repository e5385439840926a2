#include "imaging/resample/ResampleRowFilter.h"

#include "imaging/resample/ResampleAvx2Rows.h"
#include "imaging/resample/ResampleScalarRows.h"
#include "platform/cpu/CpuFeatures.h"

namespace resample {

std::unique_ptr<RowFilter> MakeRowFilter(int bitCount, bool floatPath, const TapTable& columns,
                                         std::int32_t sourceWidth, RowInstructions instructions)
{
    if (instructions == RowInstructions::Best && IsCpuFeatureSupported(CpuFeature::Avx2)) {
        if (auto vector = MakeAvx2RowFilter(bitCount, columns, sourceWidth))
            return vector;
    }
    return MakePortableRowFilter(bitCount, floatPath, columns);
}

} // namespace resample
