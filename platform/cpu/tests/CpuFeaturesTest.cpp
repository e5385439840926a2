#include "platform/cpu/CpuFeatures.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <set>
#include <sstream>
#include <string>

namespace {

std::set<std::string> KernelCpuFlags()
{
    std::ifstream in("/proc/cpuinfo");
    std::string line;
    while (std::getline(in, line)) {
        if (line.rfind("flags", 0) != 0)
            continue;
        std::istringstream words(line.substr(line.find(':') + 1));
        return {std::istream_iterator<std::string>(words), std::istream_iterator<std::string>()};
    }
    return {};
}

// The kernel lists a flag only when the processor has it and the kernel has
// enabled what it needs, which is the same question we answer.
TEST(CpuFeatures, AgreeWithTheKernelsFlags)
{
    const std::set<std::string> flags = KernelCpuFlags();
    ASSERT_FALSE(flags.empty()) << "no flags line in /proc/cpuinfo";
    const struct {
        CpuFeature feature;
        const char* flag;
    } cases[] = {
        {CpuFeature::Mmx, "mmx"},       {CpuFeature::Sse, "sse"},         {CpuFeature::Sse2, "sse2"},
        {CpuFeature::Sse3, "pni"},      {CpuFeature::Ssse3, "ssse3"},     {CpuFeature::Sse41, "sse4_1"},
        {CpuFeature::Sse42, "sse4_2"},  {CpuFeature::Sse4a, "sse4a"},     {CpuFeature::Avx, "avx"},
        {CpuFeature::Xop, "xop"},       {CpuFeature::Fma3, "fma"},        {CpuFeature::Fma4, "fma4"},
        {CpuFeature::LongMode, "lm"},   {CpuFeature::Avx2, "avx2"},       {CpuFeature::F16c, "f16c"},
        {CpuFeature::Popcnt, "popcnt"}, {CpuFeature::Bmi1, "bmi1"},       {CpuFeature::Bmi2, "bmi2"},
        {CpuFeature::Avx512f, "avx512f"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IsCpuFeatureSupported(c.feature), flags.count(c.flag) == 1) << c.flag;
}

TEST(CpuFeatures, CodesThatNameNoFeatureAreUnsupported)
{
    for (int code : {-1, 13, 14, 99, 106, 1000})
        EXPECT_FALSE(IsCpuFeatureSupported(code)) << code;
    // Every x86-64 processor has the base set, by plain number as callers ask.
    EXPECT_TRUE(IsCpuFeatureSupported(1));
    EXPECT_TRUE(IsCpuFeatureSupported(2));
}

constexpr std::uint32_t kAvxBit = 1u << 28;
constexpr std::uint32_t kOsxsave = 1u << 27;
constexpr std::uint32_t kAvx2Bit = 1u << 5;
constexpr std::uint32_t kAvx512fBit = 1u << 16;
constexpr std::uint32_t kSse41Bit = 1u << 19;
constexpr std::uint32_t kSse4aBit = 1u << 6;

// Decoding from raw answers: bits of leaves the processor does not report and
// vector state the operating system has not enabled must not count.
TEST(CpuFeatures, DecodingHonoursLeafLimitsAndEnabledState)
{
    cpu::CpuidSnapshot full;
    full.maxLeaf = 7;
    full.leaf1Ecx = kAvxBit | kOsxsave | kSse41Bit;
    full.leaf7Ebx = kAvx2Bit | kAvx512fBit;
    full.maxExtendedLeaf = 0x80000001u;
    full.extended1Ecx = kSse4aBit;
    full.xcr0 = 0xE7;

    struct Case {
        const char* what;
        void (*change)(cpu::CpuidSnapshot&);
        CpuFeature feature;
        bool expected;
    };
    const Case cases[] = {
        {"everything enabled: AVX", [](cpu::CpuidSnapshot&) {}, CpuFeature::Avx, true},
        {"everything enabled: AVX-512", [](cpu::CpuidSnapshot&) {}, CpuFeature::Avx512f, true},
        {"YMM state off", [](cpu::CpuidSnapshot& s) { s.xcr0 = 0x3; }, CpuFeature::Avx, false},
        {"YMM state off: AVX2", [](cpu::CpuidSnapshot& s) { s.xcr0 = 0x3; }, CpuFeature::Avx2, false},
        {"YMM state off: SSE4.1 unaffected", [](cpu::CpuidSnapshot& s) { s.xcr0 = 0x3; }, CpuFeature::Sse41, true},
        {"ZMM state off", [](cpu::CpuidSnapshot& s) { s.xcr0 = 0x7; }, CpuFeature::Avx512f, false},
        {"ZMM state off: AVX2 kept", [](cpu::CpuidSnapshot& s) { s.xcr0 = 0x7; }, CpuFeature::Avx2, true},
        {"no OSXSAVE", [](cpu::CpuidSnapshot& s) { s.leaf1Ecx &= ~kOsxsave; }, CpuFeature::Avx, false},
        {"leaf 7 not reported", [](cpu::CpuidSnapshot& s) { s.maxLeaf = 6; }, CpuFeature::Avx2, false},
        {"leaf 7 not reported: leaf 1 kept", [](cpu::CpuidSnapshot& s) { s.maxLeaf = 6; }, CpuFeature::Sse41, true},
        {"no standard leaves", [](cpu::CpuidSnapshot& s) { s.maxLeaf = 0; }, CpuFeature::Sse41, false},
        {"extended leaf not reported", [](cpu::CpuidSnapshot& s) { s.maxExtendedLeaf = 0x80000000u; },
         CpuFeature::Sse4a, false},
    };
    for (const Case& c : cases) {
        cpu::CpuidSnapshot s = full;
        c.change(s);
        EXPECT_EQ(cpu::HasFeature(s, static_cast<int>(c.feature)), c.expected) << c.what;
    }
}

} // namespace
