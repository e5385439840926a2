#include "platform/cpu/CpuFeatures.h"

#include <cpuid.h>

namespace cpu {
namespace {

enum class Source { Leaf1Ecx, Leaf1Edx, Leaf7Ebx, Extended1Ecx, Extended1Edx };

// Register state the operating system must have enabled in XCR0 before the
// instructions that use it may run.
enum class State : std::uint64_t {
    None = 0,
    Ymm = 0x6,     // SSE and AVX halves
    Zmm = 0xE6,    // the above plus opmask and both ZMM halves
};

struct FeatureBit {
    CpuFeature feature;
    Source source;
    unsigned bit;
    State state;
};

constexpr FeatureBit kFeatureBits[] = {
    {CpuFeature::Mmx, Source::Leaf1Edx, 23, State::None},
    {CpuFeature::Sse, Source::Leaf1Edx, 25, State::None},
    {CpuFeature::Sse2, Source::Leaf1Edx, 26, State::None},
    {CpuFeature::Sse3, Source::Leaf1Ecx, 0, State::None},
    {CpuFeature::Ssse3, Source::Leaf1Ecx, 9, State::None},
    {CpuFeature::Sse41, Source::Leaf1Ecx, 19, State::None},
    {CpuFeature::Sse42, Source::Leaf1Ecx, 20, State::None},
    {CpuFeature::Sse4a, Source::Extended1Ecx, 6, State::None},
    {CpuFeature::Avx, Source::Leaf1Ecx, 28, State::Ymm},
    {CpuFeature::Xop, Source::Extended1Ecx, 11, State::Ymm},
    {CpuFeature::Fma3, Source::Leaf1Ecx, 12, State::Ymm},
    {CpuFeature::Fma4, Source::Extended1Ecx, 16, State::Ymm},
    {CpuFeature::LongMode, Source::Extended1Edx, 29, State::None},
    {CpuFeature::Avx2, Source::Leaf7Ebx, 5, State::Ymm},
    {CpuFeature::F16c, Source::Leaf1Ecx, 29, State::Ymm},
    {CpuFeature::Popcnt, Source::Leaf1Ecx, 23, State::None},
    {CpuFeature::Bmi1, Source::Leaf7Ebx, 3, State::None},
    {CpuFeature::Bmi2, Source::Leaf7Ebx, 8, State::None},
    {CpuFeature::Avx512f, Source::Leaf7Ebx, 16, State::Zmm},
};

constexpr unsigned kOsxsaveBit = 27;
constexpr std::uint32_t kExtendedBase = 0x80000000u;

// A register of a leaf the processor does not report reads as zero.
std::uint32_t Register(const CpuidSnapshot& s, Source source) noexcept
{
    switch (source) {
    case Source::Leaf1Ecx: return s.maxLeaf >= 1 ? s.leaf1Ecx : 0;
    case Source::Leaf1Edx: return s.maxLeaf >= 1 ? s.leaf1Edx : 0;
    case Source::Leaf7Ebx: return s.maxLeaf >= 7 ? s.leaf7Ebx : 0;
    case Source::Extended1Ecx: return s.maxExtendedLeaf >= kExtendedBase + 1 ? s.extended1Ecx : 0;
    case Source::Extended1Edx: return s.maxExtendedLeaf >= kExtendedBase + 1 ? s.extended1Edx : 0;
    }
    return 0;
}

bool StateEnabled(const CpuidSnapshot& s, State state) noexcept
{
    if (state == State::None)
        return true;
    if ((Register(s, Source::Leaf1Ecx) >> kOsxsaveBit & 1u) == 0)
        return false;
    const auto mask = static_cast<std::uint64_t>(state);
    return (s.xcr0 & mask) == mask;
}

std::uint64_t ReadXcr0() noexcept
{
    std::uint32_t eax = 0;
    std::uint32_t edx = 0;
    // Spelled as inline assembly: the intrinsic needs -mxsave for the whole file.
    __asm__ volatile("xgetbv" : "=a"(eax), "=d"(edx) : "c"(0));
    return (std::uint64_t{edx} << 32) | eax;
}

} // namespace

CpuidSnapshot ReadCpuid() noexcept
{
    CpuidSnapshot s;
    unsigned a = 0, b = 0, c = 0, d = 0;
    s.maxLeaf = __get_cpuid_max(0, nullptr);
    if (s.maxLeaf >= 1) {
        __cpuid(1, a, b, c, d);
        s.leaf1Ecx = c;
        s.leaf1Edx = d;
    }
    if (s.maxLeaf >= 7) {
        __cpuid_count(7, 0, a, b, c, d);
        s.leaf7Ebx = b;
    }
    s.maxExtendedLeaf = __get_cpuid_max(kExtendedBase, nullptr);
    if (s.maxExtendedLeaf >= kExtendedBase + 1) {
        __cpuid(kExtendedBase + 1, a, b, c, d);
        s.extended1Ecx = c;
        s.extended1Edx = d;
    }
    // xgetbv itself faults unless the operating system has turned it on.
    if (s.leaf1Ecx >> kOsxsaveBit & 1u)
        s.xcr0 = ReadXcr0();
    return s;
}

bool HasFeature(const CpuidSnapshot& snapshot, int code) noexcept
{
    for (const FeatureBit& f : kFeatureBits) {
        if (static_cast<int>(f.feature) == code)
            return (Register(snapshot, f.source) >> f.bit & 1u) != 0 && StateEnabled(snapshot, f.state);
    }
    return false;
}

} // namespace cpu

bool IsCpuFeatureSupported(int code) noexcept
{
    static const cpu::CpuidSnapshot snapshot = cpu::ReadCpuid();
    return cpu::HasFeature(snapshot, code);
}
