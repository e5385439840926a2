#include "catalogue/storage/DBTimeColumn.h"

namespace {

std::int64_t Epoch1601Ms() noexcept {
    static const std::int64_t epoch = xb::DateTime::FromCivil(1601, 1, 1).totalMs();
    return epoch;
}

} // namespace

CDBTimestamp ToTimestamp(xb::DateTime value) noexcept {
    CDBTimestamp stamp;
    const std::int64_t ms = value.totalMs() - Epoch1601Ms();
    if (!value.empty() && ms > 0)
        stamp.SetTicks(ULONGLONG(ms) * 10'000);
    return stamp;
}

xb::DateTime ToDateTime(const CDBTimestamp& value) noexcept {
    if (value.IsEmpty())
        return {};
    return xb::DateTime::FromTotalMs(std::int64_t(value.GetTicks() / 10'000) + Epoch1601Ms());
}
