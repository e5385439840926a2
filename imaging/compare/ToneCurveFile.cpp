#include "imaging/compare/ToneCurveFile.h"

#include "imaging/dib/DIB.h"
#include "imaging/retouch/ResultDIB.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <unistd.h>

namespace {

int Luminance(const BYTE* bgr)
{
    return static_cast<int>(0.3 * bgr[2] + 0.59 * bgr[1] + 0.11 * bgr[0]);
}

std::string CurveText(const ToneCurve& curve)
{
    std::string text;
    for (std::int32_t v : curve)
        text += std::to_string(v) + "\n";
    return text;
}

// Writes beside the target and renames, so a failed write never leaves a
// truncated curve in place of a good one.
bool ReplaceFile(const std::filesystem::path& path, const std::string& text)
{
    std::string temp = (path.parent_path().empty() ? std::filesystem::path(".") : path.parent_path()) /
                       (path.filename().string() + ".XXXXXX");
    const int fd = ::mkstemp(temp.data());
    if (fd < 0)
        return false;
    bool ok = ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
    ok = (::close(fd) == 0) && ok;
    ok = ok && std::rename(temp.c_str(), path.c_str()) == 0;
    if (!ok)
        ::unlink(temp.c_str());
    return ok;
}

} // namespace

std::optional<ToneCurve> ComputeToneCurve(const CDIBPtr& first, const CDIBPtr& second, ConvertCallback progress,
                                          void* context)
{
    if (!SameGeometry(first, second) || first->GetBitCount() != 24)
        return std::nullopt;
    std::array<std::int64_t, kToneCurveBins> sums{};
    std::array<std::int64_t, kToneCurveBins> counts{};
    const std::int32_t width = first->GetWidth(), height = first->GetHeight();
    for (std::int32_t i = 0; i < height; ++i) {
        const BYTE* a = first->GetRow(i);
        const BYTE* b = second->GetRow(i);
        for (std::int32_t x = 0; x < width; ++x) {
            const int bin = std::min(Luminance(a + 3 * x), kToneCurveBins - 1);
            sums[bin] += Luminance(b + 3 * x);
            ++counts[bin];
        }
        if (progress && progress(context, i, height) == 0)
            return std::nullopt;
    }
    ToneCurve curve{};
    for (int bin = 0; bin < kToneCurveBins; ++bin) {
        const std::int32_t previous = bin == 0 ? 0 : curve[bin - 1];
        curve[bin] = counts[bin] ? static_cast<std::int32_t>(sums[bin] / counts[bin]) : previous;
    }
    return curve;
}

bool WriteToneCurveFile(const CDIBPtr& first, const CDIBPtr& second, const std::filesystem::path& path,
                        ConvertCallback progress, void* context)
{
    const auto curve = ComputeToneCurve(first, second, progress, context);
    return curve && !path.empty() && ReplaceFile(path, CurveText(*curve));
}
