/*
 * On x86-64 with GCC-compatible compilers, clears or inspects the upper halves of the vector
 * registers, checking for AVX only once and keeping the CPU answers in function-local statics.
 * Elsewhere, clearing does nothing and the in-use query reports false.
 */
#include "photometry/common/vectorstate.h"

#include <cstdint>

namespace brisel {

#if defined(__x86_64__) && defined(__GNUC__)

namespace {

bool HasAvx()
{
    static const bool avx = __builtin_cpu_supports("avx");
    return avx;
}

// XGETBV with ECX = 1 (the in-use bitmap) needs the XSAVE feature flag XGETBV_ECX_1.
bool CanReadInUseState()
{
    static const bool readable = [] {
        unsigned eax = 0, ebx = 0, ecx = 0, edx = 0;
        // Leaf 0 returns the highest supported leaf in EAX, and leaf 0xD must exist before it is
        // queried.
        __asm__("cpuid" : "=a"(eax), "=b"(ebx), "=c"(ecx), "=d"(edx) : "a"(0), "c"(0));
        if (eax < 0xd || !HasAvx())
            return false;
        __asm__("cpuid" : "=a"(eax), "=b"(ebx), "=c"(ecx), "=d"(edx) : "a"(0xd), "c"(1));
        // Bit 2 of EAX in leaf 0xD, subleaf 1, is the XGETBV_ECX_1 flag.
        return (eax & (1u << 2)) != 0;
    }();
    return readable;
}

// target("avx") lets the builtin compile in code built without AVX; it is only reached after
// HasAvx has confirmed support.
__attribute__((target("avx"))) void VZeroUpper()
{
    __builtin_ia32_vzeroupper();
}

}  // namespace

void ClearUpperVectorHalves()
{
    if (HasAvx())
        VZeroUpper();
}

bool UpperVectorHalvesInUse()
{
    if (!CanReadInUseState())
        return false;
    std::uint32_t low = 0, high = 0;
    __asm__ volatile("xgetbv" : "=a"(low), "=d"(high) : "c"(1));
    return (low & (1u << 2)) != 0;  // bit 2: the AVX (YMM upper) state
}

#else

void ClearUpperVectorHalves() {}

bool UpperVectorHalvesInUse()
{
    return false;
}

#endif

}  // namespace brisel
