#include "imaging/resample/ResampleScalarRows.h"

namespace resample {

namespace {

template <typename Policy>
class PortableRowFilter final : public RowFilter {
public:
    explicit PortableRowFilter(const TapTable& columns) : m_columns(columns) {}

    std::size_t TempRowBytes() const override
    {
        return std::size_t(m_columns.End()) * Policy::kChannels * sizeof(typename Policy::Temp);
    }

    void Horizontal(const std::uint8_t* row, std::uint8_t* temp, RowScratch&) const override
    {
        auto* out = reinterpret_cast<typename Policy::Temp*>(temp);
        for (std::int32_t x = 0; x < m_columns.End(); ++x)
            HorizontalPixel<Policy>(m_columns, row, x, out);
    }

    void Vertical(const std::uint8_t* const* rows, const std::int32_t* weights, std::int32_t count,
                  std::uint8_t* out) const override
    {
        VerticalPixels<Policy>(rows, weights, count, 0, m_columns.End(), out);
    }

private:
    const TapTable& m_columns;
};

} // namespace

std::unique_ptr<RowFilter> MakePortableRowFilter(int bitCount, bool floatPath, const TapTable& columns)
{
    switch (bitCount) {
    case 8: return std::make_unique<PortableRowFilter<Bytes<1>>>(columns);
    case 24: return std::make_unique<PortableRowFilter<Bytes<3>>>(columns);
    case 32: return std::make_unique<PortableRowFilter<Bytes<4>>>(columns);
    case 64:
        if (floatPath)
            return std::make_unique<PortableRowFilter<Floats>>(columns);
        return std::make_unique<PortableRowFilter<Words>>(columns);
    default: return nullptr;
    }
}

} // namespace resample
