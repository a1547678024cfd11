#include <gtest/gtest.h>

#include <functional>

#include "calc/litgefficiency.h"
#include "calc/tm5.h"
#include "calc/ugr.h"
#include "photometry/datachecks.h"
#include "photometry/evaluation.h"
#include "photometry/vectorstate.h"
#include "support/recordbuilder.h"

namespace brisel {
namespace {

// Leaves a 256-bit register in use, as library code that returns without vzeroupper does.
void UseUpperHalves()
{
#if defined(__x86_64__) && defined(__GNUC__)
    if (__builtin_cpu_supports("avx"))
        __asm__ volatile("vpcmpeqd %%ymm8, %%ymm8, %%ymm8" ::: "xmm8");
#endif
}

TLUM32 Downlight()
{
    TLUM32 r = test::MakeRecord(1, {0}, test::Angles(0, 5, 180), [](float, float g) { return g < 90 ? 300.0f : 0.0f; });
    r.LuminousDims[dLength] = r.LuminousDims[dWidth] = 600;
    r.LampSetCount = 1;
    r.LampSets[0].TotalFlux = 1000;
    return r;
}

// The costly numeric routines start with the upper halves clear, whatever Qt or a library left:
// otherwise every SSE instruction after a maths call pays the transition.
TEST(VectorState, NumericEntryPointsStartClear)
{
    UseUpperHalves();
    if (!UpperVectorHalvesInUse())
        GTEST_SKIP() << "this processor does not show the state";
    ClearUpperVectorHalves();
    EXPECT_FALSE(UpperVectorHalvesInUse());

    const std::pair<const char *, std::function<void(TLUM32 &)>> routines[] = {
        {"reading", [](TLUM32 &r) { r.LoadFromStream("not a photometric file", 0); }},
        {"flux", [](TLUM32 &r) { ComputeFlux(r); }},
        {"zones", [](TLUM32 &r) { ComputeZones(r); }},
        {"checks", [](TLUM32 &r) { CheckRecord(r); }},
        {"UGR table", [](TLUM32 &r) { ComputeUgr(r); }},
        {"UGR cell", [](TLUM32 &r) { ComputeUgrCell(r, 0, 0); }},
        {"TM5", [](TLUM32 &r) {
             TM5OBJ tm5;
             tm5.Attach(r);
             tm5.StoreResults();
         }},
        {"LiTG", [](TLUM32 &r) { ComputeEfficiencies(r, false); }},
    };
    for (const auto &[name, routine] : routines) {
        TLUM32 record = Downlight();
        ComputeFlux(record);
        UseUpperHalves();
        routine(record);
        EXPECT_FALSE(UpperVectorHalvesInUse()) << name;
    }
}

}  // namespace
}  // namespace brisel
