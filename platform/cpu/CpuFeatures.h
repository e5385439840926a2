#pragma once
// Which vector instruction sets this machine can run. The image code chooses its
// fast paths with it, so a feature counts only when the processor has it and the
// operating system saves the registers it needs; otherwise the first AVX
// instruction would fault even though the processor reports the bit.

#include <cstdint>

// Codes 0 to 12 are the fixed numbering that callers pass as plain numbers. The
// later features start at 100 so that unknown codes just above the fixed range
// keep answering false.
enum class CpuFeature : int {
    Mmx = 0,
    Sse = 1,
    Sse2 = 2,
    Sse3 = 3,
    Ssse3 = 4,
    Sse41 = 5,
    Sse42 = 6,
    Sse4a = 7,
    Avx = 8,
    Xop = 9,
    Fma3 = 10,
    Fma4 = 11,
    LongMode = 12,
    Avx2 = 100,
    F16c = 101,
    Popcnt = 102,
    Bmi1 = 103,
    Bmi2 = 104,
    Avx512f = 105,
};

// Detected once per process; any code that names no feature answers false.
bool IsCpuFeatureSupported(int code) noexcept;

inline bool IsCpuFeatureSupported(CpuFeature feature) noexcept
{
    return IsCpuFeatureSupported(static_cast<int>(feature));
}

namespace cpu {

// The raw answers of the identification instruction that decide the features.
// Leaves beyond the highest reported one must not be trusted, so decoding
// ignores them even when they hold bits.
struct CpuidSnapshot {
    std::uint32_t maxLeaf = 0;
    std::uint32_t leaf1Ecx = 0;
    std::uint32_t leaf1Edx = 0;
    std::uint32_t leaf7Ebx = 0;
    std::uint32_t maxExtendedLeaf = 0;
    std::uint32_t extended1Ecx = 0;
    std::uint32_t extended1Edx = 0;
    std::uint64_t xcr0 = 0; // enabled register state; meaningful only with OSXSAVE (leaf 1, ECX bit 27)
};

CpuidSnapshot ReadCpuid() noexcept;
bool HasFeature(const CpuidSnapshot& snapshot, int code) noexcept;

} // namespace cpu
