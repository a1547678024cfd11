#include <gtest/gtest.h>

#include <functional>

#include "calc/utilisation/litgefficiency.h"
#include "calc/utilisation/tm5.h"
#include "calc/glare/ugr.h"
#include "photometry/checks/datachecks.h"
#include "photometry/record/evaluation.h"
#include "photometry/common/vectorstate.h"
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

PhotometricRecord Downlight()
{
    PhotometricRecord r = test::MakeRecord(1, {0}, test::Angles(0, 5, 180), [](float, float g) { return g < 90 ? 300.0f : 0.0f; });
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

    const std::pair<const char *, std::function<void(PhotometricRecord &)>> routines[] = {
        {"reading", [](PhotometricRecord &r) { r.LoadFromStream("not a photometric file", 0); }},
        {"flux", [](PhotometricRecord &r) { ComputeFlux(r); }},
        {"zones", [](PhotometricRecord &r) { ComputeZones(r); }},
        {"checks", [](PhotometricRecord &r) { CheckRecord(r); }},
        {"UGR table", [](PhotometricRecord &r) { ComputeUgr(r); }},
        {"UGR cell", [](PhotometricRecord &r) { ComputeUgrCell(r, 0, 0); }},
        {"TM5", [](PhotometricRecord &r) {
             Tm5Calculation tm5;
             tm5.Attach(r);
             tm5.StoreResults();
         }},
        {"LiTG", [](PhotometricRecord &r) { ComputeEfficiencies(r, false); }},
    };
    for (const auto &[name, routine] : routines) {
        PhotometricRecord record = Downlight();
        ComputeFlux(record);
        UseUpperHalves();
        routine(record);
        EXPECT_FALSE(UpperVectorHalvesInUse()) << name;
    }
}

}  // namespace
}  // namespace brisel
